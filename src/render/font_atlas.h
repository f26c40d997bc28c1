// The bundled font as a signed-distance-field atlas and its metrics, baked at build time.
#pragma once

#include <cstdint>
#include <vector>

namespace quarterturn::render {

// Sizes are atlas pixels at the baked size; y grows up from the baseline.
struct Glyph {
  float advance = 0;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad around the pen position
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates, v down the atlas rows
};

struct KerningPair {
  std::uint16_t pair = 0;  // (left - firstChar) * glyphCount + (right - firstChar)
  float adjust = 0;
};

struct FontAtlas {
  int width = 0, height = 0;
  // width * height bytes, rows top down, each pixel less its prediction from the pixels
  // before it (predictAtlasPixel, modulo 256): the smooth field then packs to two thirds in
  // the web page's gzip. atlasPixels() gives the field itself.
  const std::uint8_t* residuals = nullptr;
  float bakedSize = 0;   // em size in atlas pixels
  float capHeight = 0;   // height of a capital, to centre text on
  float onEdge = 0;      // distance value at the outline, 0..1
  float pixelRange = 0;  // atlas pixels from the outline to value 0
  int firstChar = 0, glyphCount = 0;
  const Glyph* glyphs = nullptr;
  int kerningCount = 0;
  const KerningPair* kerning = nullptr;  // sorted by pair
};

// Oxygen Sans Bold, ASCII 32..126, except '*': the game's star (five points, one straight up),
// a little taller than a capital and centred on the capitals; and '$': the game's diamond, a
// cut gem as tall as a capital, centred on them too.
extern const FontAtlas kFontAtlas;

// The field, one byte a pixel, rows top down.
std::vector<std::uint8_t> atlasPixels(const FontAtlas& font);

}  // namespace quarterturn::render
