// What the player must see is there: lit pieces on a gentle background, the win panel with
// its words, and nothing at all for an element that has faded out.
#include <algorithm>
#include <vector>

#include "engine/node.h"
#include "screen_fixture.h"

namespace quarterturn::testing {
namespace {

using VisibleTest = ScreenFixture;

glm::ivec4 bytes(glm::vec4 c) {
  return glm::ivec4(glm::round(c * 255.0f));
}

TEST_F(VisibleTest, PiecesShowTheirColoursAndCornersShowBackground) {
  for (const int level : {1, 12, 22}) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(e().loadNow(level));
    frames(60);
    const view::FrameView& v = build();
    const Image shot = draw(v);
    const Image background = drawBackground(v);
    for (const glm::vec2 corner :
         {glm::vec2(2, 2), glm::vec2(717, 2), glm::vec2(2, 1277), glm::vec2(717, 1277)})
      EXPECT_LE(distance(shot.at(corner), background.at(corner)), 2) << corner.x << "," << corner.y;
    for (const host::Object& piece : frontend::rigPieces()) {
      std::vector<glm::ivec4> colours;
      for (const auto& p : v.pieces)
        if (frontend::pieceOf(game.content().extras.shapes()[p.id - 1].object) == piece)
          for (std::uint32_t c = p.firstCube; c < p.firstCube + p.cubeCount; ++c)
            colours.push_back(bytes(v.cubes[c].color));
      ASSERT_FALSE(colours.empty()) << piece->name();
      // Around the piece's centre, what is drawn is the piece, lit, in its own colours:
      // most drawn pixels are nearer to one of them than to the background there. (A 3D
      // piece may hide its centre cube, or show a shaded side there, so one pixel says
      // too little.)
      const glm::vec2 centre = screenPointOf(piece);
      int drawn = 0, own = 0;
      for (int dy = -20; dy <= 20; dy += 2)
        for (int dx = -20; dx <= 20; dx += 2) {
          const glm::vec2 at = centre + glm::vec2(dx, dy);
          const glm::ivec4 px = shot.at(at);
          const int off = distance(px, background.at(at));
          if (off <= 24) continue;
          ++drawn;
          int nearest = off;
          for (const glm::ivec4& c : colours) nearest = std::min(nearest, distance(px, c));
          if (nearest < off) ++own;
        }
      EXPECT_GT(drawn, 200) << piece->name() << " is not drawn";
      EXPECT_GT(2 * own, drawn) << piece->name() << ": " << own << " of " << drawn;
    }
  }
}

class WinPanelTest : public ScreenFixture {
 protected:
  void winLevel2() {
    ASSERT_TRUE(e().loadNow(2));
    frames(45);  // the intro unlocks the pieces
    const glm::vec2 from = screenPointOf(e().findNode("Cube1")->handle());
    e().pointerInput().press(from);
    frames(2);
    e().pointerInput().release(from + glm::vec2(150, 0));
    frames(120);
    ASSERT_TRUE(e().findNode("Win Panel")->activeInHierarchy()) << "level 2 was not won";
  }
  const view::UiView* element(std::string_view text) {
    for (const auto& u : frame.ui)
      if (u.text == text) return &u;
    return nullptr;
  }
};

TEST_F(WinPanelTest, ShowsThePanelAndItsWords) {
  winLevel2();
  const view::FrameView& v = build();
  const Image shot = draw(v);
  const Image background = drawBackground(v);
  const view::UiView* title = element("SOLVED!");
  ASSERT_TRUE(title);
  // The panel itself: the win panel is the first panel drawn.
  const view::UiView* panel = nullptr;
  for (const auto& u : v.ui)
    if (u.kind == view::UiKind::Panel && !panel) panel = &u;
  ASSERT_TRUE(panel);
  const glm::vec2 inside{panel->min.x + 40, (panel->min.y + panel->max.y) / 2};
  EXPECT_GT(distance(shot.at(inside), background.at(inside)), 24) << "no panel drawn";
  // The title has text pixels: near-white ones inside its rectangle.
  int white = 0;
  for (float y = title->min.y; y < title->max.y; y += 2)
    for (float x = title->min.x; x < title->max.x; x += 2)
      if (distance(shot.at({x, y}), glm::ivec4(255)) < 40) ++white;
  EXPECT_GT(white, 200) << "the panel's title shows no text";
}

TEST_F(WinPanelTest, StarsAreDrawnAsStarsGoldWhenEarned) {
  winLevel2();  // at par: all three earned
  const view::FrameView& v = build();
  const Image shot = draw(v);
  const glm::ivec4 gold(0xff, 0xd1, 0x66, 0xff);
  int stars = 0;
  for (const auto& u : v.ui) {
    if (u.text != "*") continue;
    const bool lit = u.color.a == 1.0f;
    if (!lit) continue;
    ++stars;
    // The middle and the top point are gold; straight beside the top point, in the notches
    // between it and the points either side, the panel shows through.
    const glm::vec2 c = (u.min + u.max) / 2.0f;
    const float r = 0.3f * u.fontSize;
    EXPECT_LT(distance(shot.at(c), gold), 40);
    EXPECT_LT(distance(shot.at(c + glm::vec2(0, r)), gold), 40);
    for (const float side : {-1.0f, 1.0f})
      EXPECT_GT(distance(shot.at(c + glm::vec2(side * 0.45f * r, r)), gold), 100) << side;
  }
  EXPECT_EQ(stars, 3);
}

TEST_F(WinPanelTest, AFadedOutElementDrawsNothing) {
  winLevel2();
  view::FrameView v = build();
  view::FrameView without = v;
  std::erase_if(without.ui, [](const view::UiView& u) { return u.kind == view::UiKind::Panel; });
  for (auto& u : v.ui)
    if (u.kind == view::UiKind::Panel) u.opacity = 0;
  const Image faded = draw(v);
  const Image removed = draw(without);
  int differ = 0;
  for (std::size_t i = 0; i < faded.rgba.size(); i += 4)
    if (std::abs(faded.rgba[i] - removed.rgba[i]) > 1) ++differ;
  EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace quarterturn::testing
