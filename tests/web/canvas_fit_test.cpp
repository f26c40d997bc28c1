// The canvas is as sharp as the screen within what a phone fills at 60 fps, and a tap lands
// on the pixel drawn under it at any size and pixel ratio.
#include "web/canvas_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quarterturn::web {
namespace {

// Each expected size is worked by hand from the CSS size times the ratio, rounded per side. Where
// the area cap applies, both sides shrink by one factor: 1024×1366 at 2 would be 2048×2732, about
// 5.6 MP, so each side is scaled by sqrt(2.5/5.6), about 0.668, giving 1369×1826.
TEST(CanvasFit, PixelsFollowTheRatioWithinBothCaps) {
  struct Case {
    const char* what;
    glm::dvec2 css;
    double ratio;
    glm::ivec2 expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"a plain screen", {412, 915}, 1, {412, 915}},
      {"a phone at 2", {412, 915}, 2, {824, 1830}},
      {"a phone at 2.625 is held at 2", {412, 915}, 2.625, {824, 1830}},
      {"a fractional ratio rounds each side", {411.43, 914.29}, 1.75, {720, 1600}},
      {"below 1 is honoured", {800, 600}, 0.5, {400, 300}},
      {"a tablet at 2 is held at 2.5 MP", {1024, 1366}, 2, {1369, 1826}},
      {"a wide desktop at 1 is held too", {2560, 1440}, 1, {2108, 1186}},
      {"no ratio reads as 1", {412, 915}, 0, {412, 915}},
      {"a ratio that is not a number reads as 1", {412, 915}, nan, {412, 915}},
      {"a hidden canvas takes no pixels", {0, 0}, 2, {0, 0}},
      {"a canvas without height takes none", {412, 0.5}, 2, {0, 0}},
      {"a size that is not a number takes none", {nan, 915}, 2, {0, 0}},
  };
  for (const Case& c : cases) {
    const glm::ivec2 got = canvasPixels(c.css, c.ratio);
    EXPECT_EQ(got.x, c.expected.x) << c.what;
    EXPECT_EQ(got.y, c.expected.y) << c.what;
    // Rounding the sides after scaling can push the area slightly past the cap: 2108×1186 is
    // 2,500,088. Rounding up adds at most half a pixel per side, so the sum of the sides is enough
    // slack.
    EXPECT_LE(static_cast<double>(got.x) * got.y, kMaxCanvasPixels + got.x + got.y) << c.what;
  }
}

TEST(CanvasFit, CappedCanvasesKeepTheirShape) {
  for (const glm::dvec2 css :
       {glm::dvec2(1024, 1366), glm::dvec2(3840, 2160), glm::dvec2(300, 4000)}) {
    // At this ratio all three sizes exceed the area cap, the narrow 300×4000 one included.
    const glm::ivec2 px = canvasPixels(css, 3);
    // The tolerance leaves room for whole-pixel rounding, which shifts the proportions a little.
    EXPECT_NEAR(static_cast<double>(px.x) / px.y, css.x / css.y, 0.002) << css.x << "x" << css.y;
  }
}

TEST(CanvasFit, PagePointsMapToScreenPixelsWithYUp) {
  struct Case {
    const char* what;
    glm::dvec2 css;
    glm::ivec2 pixels;
    // Measured from the canvas's top left with y down, while the expected point has y up.
    glm::dvec2 point;
    glm::vec2 expected;
  };
  const Case cases[] = {
      {"top left is the screen's top left", {412, 915}, {824, 1830}, {0, 0}, {0, 1830}},
      {"bottom right is the screen's right edge at y 0",
       {412, 915},
       {824, 1830},
       {412, 915},
       {824, 0}},
      {"the centre", {412, 915}, {824, 1830}, {206, 457.5}, {412, 915}},
      {"each axis has its own ratio", {411.43, 914.29}, {720, 1600}, {100, 100}, {175, 1425}},
      {"an empty canvas maps to the origin", {0, 0}, {0, 0}, {10, 10}, {0, 0}},
  };
  for (const Case& c : cases) {
    // For the uneven case, x is 100 · 720 / 411.43, about 175, and y is 1600 − 100 · 1600 /
    // 914.29, about 1425.
    const glm::vec2 got = pageToScreen(c.point, c.css, c.pixels);
    EXPECT_NEAR(got.x, c.expected.x, 1e-2) << c.what;
    EXPECT_NEAR(got.y, c.expected.y, 1e-2) << c.what;
  }
}

TEST(CanvasFit, ScreenPointsGoBackWhereTheyCameFrom) {
  const glm::dvec2 css(411.43, 914.29);
  // The sides round to 823×1829, so the axes' true ratios differ slightly from 2 and from each
  // other; both conversions must use these pixels, not the nominal ratio.
  const glm::ivec2 pixels = canvasPixels(css, 2.625);
  for (const glm::dvec2 p : {glm::dvec2(0, 0), glm::dvec2(12.5, 900), glm::dvec2(411.43, 914.29)}) {
    const glm::dvec2 back = screenToPage(pageToScreen(p, css, pixels), css, pixels);
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
}

}  // namespace
}  // namespace quarterturn::web
