// One-line text layout over the baked atlas.
#include "render/text_layout.h"

#include <algorithm>

namespace quarterturn::render {
namespace {

// Glyph indices of the code points in `text`; continuation bytes of UTF-8 are folded into the
// code point they belong to.
template <typename Visit>
void forEachGlyph(const FontAtlas& font, std::string_view text, Visit&& visit) {
  // Counted from the atlas's first character, like each index handed to visit, so the atlas has to
  // contain '?' for the fallback to point at a real glyph.
  const int fallback = '?' - font.firstChar;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Continuation bytes have the form 10xxxxxx. Skipping them lets the lead byte stand for the
    // whole character, so the two bytes C3 A9 give one '?' and not two.
    if ((byte & 0xC0u) == 0x80u) continue;
    const int index = static_cast<int>(byte) - font.firstChar;
    const bool inAtlas = byte < 0x80u && index >= 0 && index < font.glyphCount;
    visit(inAtlas ? index : fallback);
  }
}

float kerning(const FontAtlas& font, int left, int right) {
  // Pairs are numbered row by row: with 95 glyphs, left 2 and right 3 give 2 * 95 + 3 = 193. The
  // binary search needs the table sorted by this number, and 16 bits can hold it for up to 256
  // glyphs.
  const auto key = static_cast<std::uint16_t>(left * font.glyphCount + right);
  const KerningPair* end = font.kerning + font.kerningCount;
  const KerningPair* it = std::lower_bound(
      font.kerning, end, key, [](const KerningPair& p, std::uint16_t k) { return p.pair < k; });
  return (it != end && it->pair == key) ? it->adjust : 0.0f;
}

// Width in atlas pixels at the baked size.
float bakedWidth(const FontAtlas& font, std::string_view text) {
  float width = 0;
  int previous = -1;
  forEachGlyph(font, text, [&](int index) {
    if (previous >= 0) width += kerning(font, previous, index);
    width += font.glyphs[index].advance;
    previous = index;
  });
  return width;
}

}  // namespace

float textWidth(const FontAtlas& font, std::string_view text, float fontSize) {
  return bakedWidth(font, text) * fontSize / font.bakedSize;
}

TextLayout layoutText(const FontAtlas& font, std::string_view text, glm::vec2 min, glm::vec2 max,
                      float fontSize, view::TextAlign align, std::span<GlyphQuad> out) {
  TextLayout layout;
  const float baked = bakedWidth(font, text);
  float scale = std::max(fontSize, 0.0f) / font.bakedSize;
  const float room = max.x - min.x;
  if (baked * scale > room) scale = std::max(room, 0.0f) / baked;
  layout.fontSize = scale * font.bakedSize;
  if (scale <= 0) return layout;

  const float width = baked * scale;
  float penX = min.x;
  if (align == view::TextAlign::Center) penX = 0.5f * (min.x + max.x - width);
  if (align == view::TextAlign::Right) penX = max.x - width;
  // Capitals reach capHeight above the baseline and y points up, so capitals 20 high between 100
  // and 140 put the baseline at 110.
  const float baseline = 0.5f * (min.y + max.y - font.capHeight * scale);

  int previous = -1;
  forEachGlyph(font, text, [&](int index) {
    if (previous >= 0) penX += kerning(font, previous, index) * scale;
    previous = index;
    const Glyph& g = font.glyphs[index];
    // A glyph without width takes no quad and cannot set clipped, but it still moves the pen.
    if (g.x1 > g.x0 && layout.count == out.size()) layout.clipped = true;
    if (g.x1 > g.x0 && layout.count < out.size()) {
      GlyphQuad& q = out[layout.count++];
      q.min = {penX + g.x0 * scale, baseline + g.y0 * scale};
      q.max = {penX + g.x1 * scale, baseline + g.y1 * scale};
      q.uvMin = {g.u0, g.v1};
      q.uvMax = {g.u1, g.v0};
    }
    penX += g.advance * scale;
  });
  return layout;
}

}  // namespace quarterturn::render
