// The candidates go from the clearest reading to the least: ahead of the piece says "this way"
// on its own; beside its leading end still reads as the piece's; behind it reads as a push.
#include "view/hint_arrow.h"

#include <array>
#include <cmath>

namespace quarterturn::view {
namespace {

// A slightly smaller arrow in a clearer place before a larger one in a less clear place; a
// much smaller one, hard to read, only where no place has room for the others; and any before
// one over a control's words.
constexpr std::array<std::array<float, 2>, 2> kScales{{{1.0f, 0.8f}, {0.62f, 0.62f}}};
// Room kept around the square, of its side: the tile's edges seen in perspective reach a
// little past its face.
constexpr float kMargin = 0.06f;

ScreenBox squareAt(glm::vec2 centre, float side) {
  return {centre - side / 2, centre + side / 2};
}

bool clear(const ScreenBox& box, std::span<const ScreenBox> others) {
  for (const ScreenBox& o : others)
    if (box.overlaps(o)) return false;
  return true;
}

// The i-th candidate square of side `s`, or none past the last.
std::optional<ScreenBox> candidate(const ArrowRoom& r, float s, int i) {
  const glm::vec2 d = r.toward;
  const glm::vec2 across(-d.y, d.x);  // perpendicular to the swipe
  const glm::vec2 c = r.piece.centre();
  const glm::vec2 half = (r.piece.max - r.piece.min) * 0.5f;
  // The piece's reach from its centre along a screen axis (both axes are positive halves).
  const auto reach = [&](glm::vec2 axis) {
    return std::abs(axis.x) * half.x + std::abs(axis.y) * half.y;
  };
  const float ahead = reach(d) + r.gap + s / 2;
  const float aside = reach(across) + r.gap + s / 2;
  // Along the swipe, level with the piece's leading edge.
  const glm::vec2 leading = c + d * (reach(d) - s / 2);
  switch (i) {
    case 0:
      return squareAt(c + d * ahead, s);
    case 1:
      return squareAt(c + d * ahead + across * (reach(across) - s / 2), s);
    case 2:
      return squareAt(c + d * ahead - across * (reach(across) - s / 2), s);
    case 3:
      return squareAt(leading + across * aside, s);
    case 4:
      return squareAt(leading - across * aside, s);
    case 5:
      return squareAt(c - d * ahead, s);
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<ScreenBox> placeArrow(const ArrowRoom& room) {
  for (const bool strict : {true, false})
    for (const auto& scales : kScales)
      for (int i = 0; candidate(room, room.size, i); ++i)
        for (const float scale : scales) {
          const float s = room.size * scale;
          const ScreenBox box = *candidate(room, s, i);
          const ScreenBox kept{box.min - s * kMargin, box.max + s * kMargin};
          if (kept.inside(room.screen) && !kept.overlaps(room.piece) &&
              clear(kept, room.mustAvoid) && (!strict || clear(kept, room.shouldAvoid)))
            return box;
        }
  return std::nullopt;
}

}  // namespace quarterturn::view
