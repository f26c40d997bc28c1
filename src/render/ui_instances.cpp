// Panels, buttons and the glyphs of text elements share one instance format, so the whole
// screen layer keeps its order in one draw call.
#include "render/ui_instances.h"

#include <algorithm>

namespace quarterturn::render {

// Walks the frame's elements once and appends their instances to `out`, so drawing order is
// element order. A panel or button becomes one instance directly; a text goes through layoutText
// into `scratch`, and its quads are then copied with the element's colour. Rectangles and glyphs
// are counted against separate limits, and running out of either sets a flag while the walk goes
// on.
UiBatch collectUi(const view::FrameView& frame, const FontAtlas& font, UiCapacity capacity,
                  std::span<UiInstance> out, std::span<GlyphQuad> scratch) {
  UiBatch batch;
  std::size_t rects = 0, glyphs = 0;
  const float uiScale = frame.uiScale > 0 ? frame.uiScale : 1.0f;
  for (const view::UiView& ui : frame.ui) {
    const float alpha = std::clamp(ui.color.a * ui.opacity, 0.0f, 1.0f);
    // Written as negated comparisons so that NaN in the alpha or the corners also drops the
    // element.
    if (!(alpha > 0) || !(ui.max.x > ui.min.x) || !(ui.max.y > ui.min.y)) continue;
    const glm::vec4 color(glm::vec3(ui.color), alpha);

    if (ui.kind != view::UiKind::Text) {
      if (rects == capacity.rects || batch.count == out.size()) {
        batch.rectsOverflowed = true;
        continue;
      }
      ++rects;
      const float shape =
          static_cast<float>(ui.kind == view::UiKind::Button ? UiShape::Button : UiShape::Panel);
      // Half the short side is the largest radius that fits: a 200 by 40 button gets at most 20.
      const float radius = std::clamp(ui.cornerRadius, 0.0f,
                                      0.5f * std::min(ui.max.x - ui.min.x, ui.max.y - ui.min.y));
      out[batch.count++] = {{ui.min, ui.max}, color, glm::vec4(0), {shape, radius, uiScale, 0}};
      continue;
    }

    // Neither subtraction can wrap below zero, because layoutText never writes more quads than the
    // room it is given.
    const std::size_t room = std::min(capacity.glyphs - glyphs, out.size() - batch.count);
    const TextLayout layout = layoutText(font, ui.text, ui.min, ui.max, ui.fontSize, ui.align,
                                         scratch.first(std::min(room, scratch.size())));
    batch.glyphsOverflowed = batch.glyphsOverflowed || layout.clipped;
    // Atlas pixels per screen pixel: the shader's edge width follows the drawn size.
    const float glyphScale = layout.fontSize / font.bakedSize;
    for (std::size_t i = 0; i < layout.count; ++i) {
      const GlyphQuad& q = scratch[i];
      out[batch.count++] = {{q.min, q.max},
                            color,
                            {q.uvMin, q.uvMax},
                            {static_cast<float>(UiShape::Glyph), glyphScale, uiScale, 0}};
    }
    glyphs += layout.count;
  }
  return batch;
}

}  // namespace quarterturn::render
