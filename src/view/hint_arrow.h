// Where a hint's arrow goes on the screen: beside the piece it points at, on the side the
// piece will move toward where there is room, clear of everything else drawn.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <span>

#include "host/object.h"

namespace quarterturn::view {

// The hint a front end shows: which piece, its arrow's object, and the swipe as a direction
// on the screen (x right, y up). An empty piece shows no hint.
struct HintArrow {
  host::Object piece;
  host::Object arrow;
  glm::vec2 toward{0};
};

// A rectangle in framebuffer pixels, y up.
struct ScreenBox {
  glm::vec2 min{0}, max{0};

  bool overlaps(const ScreenBox& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  bool inside(const ScreenBox& o) const {
    return min.x >= o.min.x && min.y >= o.min.y && max.x <= o.max.x && max.y <= o.max.y;
  }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
};

struct ArrowRoom {
  ScreenBox piece;                         // the hinted piece's outline
  glm::vec2 toward{0};                     // the swipe, one of the four screen axes
  float size = 0;                          // the arrow's side at its largest, pixels
  float gap = 0;                           // from the piece's outline to the arrow
  ScreenBox screen;                        // where it may go
  std::span<const ScreenBox> mustAvoid;    // other pieces, the goal
  std::span<const ScreenBox> shouldAvoid;  // the screen's controls and words
};

// The arrow's square, clear of what it must avoid, and of what it should avoid too if it
// can: ahead of the piece first, then beside its leading end, then behind it, at full size
// or a little smaller in the first of those places with room; much smaller only where none
// has. None if there is no room at all.
std::optional<ScreenBox> placeArrow(const ArrowRoom& room);

}  // namespace quarterturn::view
