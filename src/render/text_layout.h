// Places glyph quads for one line of text in a screen rectangle; pure, so tests need no GL.
#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <span>
#include <string_view>

#include "render/font_atlas.h"
#include "view/frame_view.h"

namespace quarterturn::render {

struct GlyphQuad {
  glm::vec2 min{0}, max{0};      // framebuffer pixels, y up
  glm::vec2 uvMin{0}, uvMax{0};  // atlas coordinates of the quad's bottom left and top right
};

struct TextLayout {
  std::size_t count = 0;  // quads written
  float fontSize = 0;     // after shrinking to fit the rectangle's width
  bool clipped = false;   // `out` had no room for every glyph
};

// Code points the atlas lacks (anything outside printable ASCII) show as '?', one per code
// point. Text is aligned horizontally per `align` and centred vertically on its capitals; a
// line wider than the rectangle is scaled down to fit. Writes at most out.size() quads.
TextLayout layoutText(const FontAtlas& font, std::string_view text, glm::vec2 min, glm::vec2 max,
                      float fontSize, view::TextAlign align, std::span<GlyphQuad> out);

// Width of the line in pixels at `fontSize`, kerning included.
float textWidth(const FontAtlas& font, std::string_view text, float fontSize);

}  // namespace quarterturn::render
