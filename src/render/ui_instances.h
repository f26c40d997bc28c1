// Turns the screen elements into one run of instances (rounded rectangles and glyphs, in
// drawing order) for a single draw.
#pragma once

#include <cstddef>
#include <glm/vec4.hpp>
#include <span>

#include "render/font_atlas.h"
#include "render/text_layout.h"
#include "view/frame_view.h"

namespace quarterturn::render {

enum class UiShape : int { Panel = 0, Button = 1, Glyph = 2 };

struct UiInstance {
  glm::vec4 rect{0};    // min.xy, max.xy in framebuffer pixels, y up
  glm::vec4 color{0};   // straight alpha, opacity folded in
  glm::vec4 uv{0};      // glyphs: atlas uvMin.xy, uvMax.xy
  glm::vec4 params{0};  // x: shape, y: corner radius or glyph scale, z: uiScale
};

struct UiCapacity {
  std::size_t rects = 0;
  std::size_t glyphs = 0;
};

struct UiBatch {
  std::size_t count = 0;
  bool rectsOverflowed = false;
  bool glyphsOverflowed = false;
};

// `out` needs room for capacity.rects + capacity.glyphs instances and `scratch` for
// capacity.glyphs quads. Invisible elements (opacity or alpha 0) are left out.
UiBatch collectUi(const view::FrameView& frame, const FontAtlas& font, UiCapacity capacity,
                  std::span<UiInstance> out, std::span<GlyphQuad> scratch);

}  // namespace quarterturn::render
