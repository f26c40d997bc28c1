// Cursor positions land on the same framebuffer pixel whatever the pixel ratio.
#include "frontend/pointer_mapping.h"

#include <gtest/gtest.h>

namespace quarterturn::frontend {
namespace {

// Runs a table of cursor positions through windowToFramebuffer and checks the pixel each one
// gives, then checks a window of zero size.
struct Case {
  const char* name;
  glm::ivec2 window, framebuffer;
  glm::dvec2 cursor;
  glm::vec2 expected;
};

TEST(PointerMapping, WindowCursorToFramebufferPixelsFromTheBottomLeft) {
  // Cursor y runs down and pixel y runs up: at 2x, 0.5 from the top is 1 pixel, so 1280 - 1 =
  // 1279. The last row's axes differ in ratio, 452/301 against 800/533; scaling x by the height's
  // ratio would give about 451.8, not 452.
  const Case cases[] = {
      {"same size, top left", {720, 1280}, {720, 1280}, {0, 0}, {0, 1280}},
      {"same size, bottom right", {720, 1280}, {720, 1280}, {720, 1280}, {720, 0}},
      {"HiDPI 2x, centre", {360, 640}, {720, 1280}, {180, 320}, {360, 640}},
      {"HiDPI 2x, near the top", {360, 640}, {720, 1280}, {10.25, 0.5}, {20.5, 1279}},
      {"odd sizes at 2x", {333, 601}, {666, 1202}, {1, 600}, {2, 2}},
      {"fractional 1.25x", {800, 1000}, {1000, 1250}, {400, 200}, {500, 1000}},
      {"ratio rounded unevenly", {301, 533}, {452, 800}, {301, 0}, {452, 800}},
  };
  for (const Case& c : cases) {
    const glm::vec2 got = windowToFramebuffer(c.cursor, c.window, c.framebuffer);
    EXPECT_NEAR(got.x, c.expected.x, 1e-3) << c.name;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3) << c.name;
  }
}

TEST(PointerMapping, AMinimisedWindowMapsToTheOrigin) {
  // A zero window size leaves no ratio to divide out, and a NaN result would fail this exact
  // comparison.
  EXPECT_EQ(windowToFramebuffer({10, 10}, {0, 0}, {0, 0}), glm::vec2(0, 0));
}

}  // namespace
}  // namespace quarterturn::frontend
