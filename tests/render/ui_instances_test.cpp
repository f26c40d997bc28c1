// The screen layer's instances: order, invisibility and capacities.
#include "render/ui_instances.h"

#include <gtest/gtest.h>

#include <vector>

namespace quarterturn::render {
namespace {

// Turns small hand-made frames into draw instances and checks which elements come out, in what
// order, and how many once the room runs out. Each test fills a frame's element list, has it
// collected into buffers sized from the given capacity, then reads the batch and the instances. An
// element is visible by default, with a box of 290 by 70, so a test changes just the property it
// is about.
view::UiView element(view::UiKind kind, std::string_view text = {}, float opacity = 1) {
  view::UiView ui;
  ui.kind = kind;
  ui.min = {10, 10};
  ui.max = {300, 80};
  ui.text = text;
  ui.opacity = opacity;
  ui.cornerRadius = 500;  // more than half the height: a pill
  return ui;
}

struct Collected {
  UiBatch batch;
  std::vector<UiInstance> out;
};

Collected collect(const view::FrameView& frame, UiCapacity capacity) {
  Collected c;
  // Rects and glyphs share one output array, so it needs room for the sum of both limits.
  c.out.resize(capacity.rects + capacity.glyphs);
  std::vector<GlyphQuad> scratch(capacity.glyphs);
  c.batch = collectUi(frame, kFontAtlas, capacity, c.out, scratch);
  return c;
}

float shapeOf(const UiInstance& i) {
  return i.params.x;
}

TEST(UiInstances, KeepsTheFramesOrderWithGlyphsAfterTheirElement) {
  view::FrameView frame;
  frame.ui = {element(view::UiKind::Panel), element(view::UiKind::Text, "OK"),
              element(view::UiKind::Button)};
  const Collected c = collect(frame, {8, 8});
  // One panel, two glyphs for "OK" and one button: 1 + 2 + 1.
  ASSERT_EQ(c.batch.count, 4u);
  EXPECT_EQ(shapeOf(c.out[0]), static_cast<float>(UiShape::Panel));
  EXPECT_EQ(shapeOf(c.out[1]), static_cast<float>(UiShape::Glyph));
  EXPECT_EQ(shapeOf(c.out[2]), static_cast<float>(UiShape::Glyph));
  EXPECT_EQ(shapeOf(c.out[3]), static_cast<float>(UiShape::Button));
  EXPECT_FLOAT_EQ(c.out[0].params.y, 35);  // the radius is held to half the shorter side
}

TEST(UiInstances, InvisibleElementsAreLeftOut) {
  view::FrameView frame;
  view::UiView clear = element(view::UiKind::Panel);
  clear.color.a = 0;
  view::UiView empty = element(view::UiKind::Button);
  empty.max = empty.min;
  frame.ui = {element(view::UiKind::Panel, {}, 0), element(view::UiKind::Text, "HIDDEN", 0), clear,
              empty};
  // The limits leave room for all four elements and the six letters, so a zero count can't come
  // from clamping.
  EXPECT_EQ(collect(frame, {8, 32}).batch.count, 0u);
}

TEST(UiInstances, ClampsRectsAndGlyphsSeparately) {
  view::FrameView frame;
  frame.ui = {element(view::UiKind::Panel), element(view::UiKind::Text, "ABCDEF"),
              element(view::UiKind::Button), element(view::UiKind::Panel)};
  const Collected c = collect(frame, {2, 4});
  // Three rects meet a limit of 2 and six glyphs a limit of 4, which leaves 2 + 4.
  EXPECT_EQ(c.batch.count, 6u);
  EXPECT_TRUE(c.batch.rectsOverflowed);
  EXPECT_TRUE(c.batch.glyphsOverflowed);
}

}  // namespace
}  // namespace quarterturn::render
