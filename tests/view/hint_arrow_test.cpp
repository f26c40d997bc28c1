// Where the hint's arrow goes, on small made-up screens: ahead of the piece when it can, else
// beside its leading end, else behind it, smaller before it covers a control, never over a
// piece.
#include <gtest/gtest.h>

#include <vector>

#include "view/hint_arrow.h"

namespace quarterturn::view {
namespace {

ScreenBox box(float x0, float y0, float x1, float y1) {
  return {{x0, y0}, {x1, y1}};
}

// A 100 px piece in the middle of a 600 px square screen, swiped right; the arrow is at most
// 60 px a side, 10 px from the piece.
ArrowRoom room(const std::vector<ScreenBox>& pieces, const std::vector<ScreenBox>& controls) {
  ArrowRoom r;
  r.piece = box(250, 250, 350, 350);
  r.toward = {1, 0};
  r.size = 60;
  r.gap = 10;
  r.screen = box(0, 0, 600, 600);
  r.mustAvoid = pieces;
  r.shouldAvoid = controls;
  return r;
}

TEST(HintArrow, StandsAheadOfThePieceWhereThereIsRoomElseBesideOrBehind) {
  struct Case {
    const char* what;
    std::vector<ScreenBox> pieces, controls;
    glm::vec2 centre;  // where the arrow's square is centred
    float side;
  };
  const ScreenBox ahead = box(360, 0, 600, 600);  // everything right of the piece
  const ScreenBox above = box(0, 360, 600, 600);
  const ScreenBox below = box(0, 0, 600, 240);
  const std::vector<Case> cases{
      {"room ahead", {}, {}, {390, 300}, 60},
      {"a piece ahead", {ahead}, {}, {320, 390}, 60},  // above its leading end
      {"pieces ahead and above", {ahead, above}, {}, {320, 210}, 60},
      {"only behind", {ahead, above, below}, {}, {210, 300}, 60},
      // A control ahead: it moves aside rather than cover it...
      {"a control ahead", {}, {ahead}, {320, 390}, 60},
      // ...and covers it only when nothing else fits, at its largest.
      {"controls all round", {}, {box(0, 0, 600, 600)}, {390, 300}, 60},
      // A piece close ahead leaves room for a slightly smaller arrow there...
      {"a piece 70 px ahead", {box(420, 0, 600, 600), above, below}, {}, {384, 300}, 48},
      // ...but one much smaller goes beside at full size instead...
      {"a piece 55 px ahead", {box(405, 0, 600, 600)}, {}, {320, 390}, 60},
      // ...unless no side has room for more.
      {"room only for a small arrow",
       {box(405, 0, 600, 600), above, below, box(0, 0, 195, 600)},
       {},
       {378.6f, 300},
       37.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<ScreenBox> placed = placeArrow(room(c.pieces, c.controls));
    ASSERT_TRUE(placed);
    EXPECT_NEAR(placed->centre().x, c.centre.x, 0.01f);
    EXPECT_NEAR(placed->centre().y, c.centre.y, 0.01f);
    EXPECT_NEAR(placed->max.x - placed->min.x, c.side, 0.01f);
    for (const ScreenBox& p : c.pieces) EXPECT_FALSE(placed->overlaps(p));
    EXPECT_FALSE(placed->overlaps(room({}, {}).piece));
  }
}

TEST(HintArrow, IsLeftOutWhereNoneFits) {
  // Pieces on every side, and a screen edge too near on another.
  const std::vector<ScreenBox> all{box(0, 0, 600, 245), box(0, 355, 600, 600),
                                   box(355, 0, 600, 600), box(0, 0, 245, 600)};
  EXPECT_FALSE(placeArrow(room(all, {})));
  ArrowRoom edge = room({}, {});
  edge.screen = box(245, 245, 355, 355);
  EXPECT_FALSE(placeArrow(edge));
}

}  // namespace
}  // namespace quarterturn::view
