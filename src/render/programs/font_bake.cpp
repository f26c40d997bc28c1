// Build-time tool: bakes a TrueType font into an SDF glyph atlas written as C++ source.
// Usage: qt-font-bake <font.ttf> <out.cpp> [EM_PIXELS [FIELD_BITS]]
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "render/atlas_prediction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

namespace render = quarterturn::render;

constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;
// The em size, and the room around each glyph for the field to fade out (also what glows and
// shadows can reach) as a sixth of it. The web page bakes smaller: a quarter of the bytes for
// text that phones scale up from a field just as smoothly.
constexpr int kDefaultEmPixels = 48;
constexpr unsigned char kOnEdge = 128;
constexpr int kAtlasWidth = 512;
constexpr int kGap = 1;  // keeps linear filtering from sampling a neighbour
// The game's texts never need an asterisk: '*' is its star, earned or not (the colour says
// which), so the atlas holds a five-pointed star there instead of the font's asterisk. It
// stands a little taller than a capital and is centred on the capitals, as the layout centres
// text, with its first point straight up; the inner corners are fuller than a geometric
// star's, so it still reads as a star at the size of a tile's row of three.
constexpr char kStarChar = '*';
constexpr double kStarHeightOfCap = 1.2;
constexpr double kStarInnerRadius = 0.47;  // of the outer
constexpr double kStarSideBearing = 0.08;  // of the em, either side
// Nor a dollar sign: '$' is the game's diamond, the coin prices are paid in, shown beside a
// price as the wallet's gem stands beside the count of diamonds. Centred on the capitals, as
// tall as one.
constexpr char kGemChar = '$';
constexpr double kGemHeightOfCap = 1.0;
constexpr double kGemWidthOfHeight = 1.2;
constexpr double kGemTableOfWidth = 0.56;   // the flat top's width
constexpr double kGemCrownOfHeight = 0.32;  // from the top to the widest row
constexpr double kGemSideBearing = 0.06;    // of the em, either side

struct Baked {
  int x = 0, y = 0, w = 0, h = 0, xoff = 0, yoff = 0;
  float advance = 0;
};

constexpr double kPi = std::numbers::pi;

// Signed distance from p to the closed polygon, positive inside.
double signedDistance(const std::vector<std::array<double, 2>>& polygon, double px, double py) {
  double nearest = 1e30;
  bool inside = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const auto [ax, ay] = polygon[j];
    const auto [bx, by] = polygon[i];
    const double ex = bx - ax, ey = by - ay;
    const double t = std::clamp(((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
    nearest = std::min(nearest, std::hypot(px - ax - t * ex, py - ay - t * ey));
    if ((ay > py) != (by > py) && px < ax + (py - ay) * ex / ey) inside = !inside;
  }
  return inside ? nearest : -nearest;
}

// A shape's field and metrics in the baker's terms, as stbtt_GetCodepointSDF gives a glyph's:
// the polygon in pixels from the pen on the baseline, y up, and how far the pen moves on.
std::vector<unsigned char> polygonField(const std::vector<std::array<double, 2>>& polygon,
                                        double advance, int padding, float distanceScale,
                                        Baked& b) {
  double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
  for (const auto& p : polygon)
    for (int k = 0; k < 2; ++k) {
      lo[k] = std::min(lo[k], p[static_cast<std::size_t>(k)]);
      hi[k] = std::max(hi[k], p[static_cast<std::size_t>(k)]);
    }
  const int left = static_cast<int>(std::floor(lo[0])) - padding;
  const int right = static_cast<int>(std::ceil(hi[0])) + padding;
  const int top = static_cast<int>(std::ceil(hi[1])) + padding;
  const int bottom = static_cast<int>(std::floor(lo[1])) - padding;
  b.w = right - left;
  b.h = top - bottom;
  b.xoff = left;
  b.yoff = -top;  // stb's: rows run down from the top, which is -yoff above the baseline
  b.advance = static_cast<float>(advance);
  std::vector<unsigned char> field(static_cast<std::size_t>(b.w * b.h));
  for (int row = 0; row < b.h; ++row) {
    for (int col = 0; col < b.w; ++col) {
      const double d = signedDistance(polygon, left + col + 0.5, top - row - 0.5);
      const double v = std::clamp(kOnEdge + d * distanceScale, 0.0, 255.0);
      field[static_cast<std::size_t>(row * b.w + col)] = static_cast<unsigned char>(std::lround(v));
    }
  }
  return field;
}

std::vector<unsigned char> starField(float em, float capHeight, int padding, float distanceScale,
                                     Baked& b) {
  const double outer = kStarHeightOfCap * capHeight / (1 + std::cos(kPi / 5));
  const double width = 2 * outer * std::sin(2 * kPi / 5);
  const double cx = kStarSideBearing * em + width / 2;
  // The box from the top point to the lower two, centred on half a capital's height.
  const double cy = capHeight / 2.0 - outer * (1 - std::cos(kPi / 5)) / 2;
  std::vector<std::array<double, 2>> polygon;
  for (int k = 0; k < 10; ++k) {
    const double r = k % 2 == 0 ? outer : outer * kStarInnerRadius;
    const double a = kPi / 2 - k * kPi / 5;
    polygon.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return polygonField(polygon, width + 2 * kStarSideBearing * em, padding, distanceScale, b);
}

// The gem as a cut stone is drawn from the side: a flat table, its corners cut, narrowing to
// a point below.
std::vector<unsigned char> gemField(float em, float capHeight, int padding, float distanceScale,
                                    Baked& b) {
  const double height = kGemHeightOfCap * capHeight, width = kGemWidthOfHeight * height;
  const double cx = kGemSideBearing * em + width / 2;
  const double top = capHeight / 2.0 + height / 2, bottom = top - height;
  const double shoulder = top - kGemCrownOfHeight * height;
  const std::vector<std::array<double, 2>> polygon{{cx, bottom},
                                                   {cx + width / 2, shoulder},
                                                   {cx + kGemTableOfWidth * width / 2, top},
                                                   {cx - kGemTableOfWidth * width / 2, top},
                                                   {cx - width / 2, shoulder}};
  return polygonField(polygon, width + 2 * kGemSideBearing * em, padding, distanceScale, b);
}

bool readFile(const char* path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !out.empty();
}

}  // namespace

int main(int argc, char** argv) {
  const int em = argc >= 4 ? std::atoi(argv[3]) : kDefaultEmPixels;
  const int bits = argc == 5 ? std::atoi(argv[4]) : 8;
  if (argc < 3 || argc > 5 || em < 12 || em > 96 || em % 6 != 0 || bits < 4 || bits > 8) {
    std::fprintf(stderr,
                 "usage: %s <font.ttf> <out.cpp> [EM_PIXELS, 12 to 96, a multiple of 6 "
                 "[FIELD_BITS, 4 to 8]]\n",
                 argv[0]);
    return 2;
  }
  const float kEmPixels = static_cast<float>(em);
  const int kPadding = em / 6;
  const float kDistanceScale = 128.0f / static_cast<float>(kPadding);
  std::vector<unsigned char> ttf;
  if (!readFile(argv[1], ttf)) {
    std::fprintf(stderr, "font_bake: cannot read %s\n", argv[1]);
    return 1;
  }
  stbtt_fontinfo font;
  if (!stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    std::fprintf(stderr, "font_bake: %s is not a font stb_truetype can read\n", argv[1]);
    return 1;
  }
  const float scale = stbtt_ScaleForMappingEmToPixels(&font, kEmPixels);
  constexpr int count = kLastChar - kFirstChar + 1;

  // Rasterise every glyph first, then shelf-pack them row by row.
  std::vector<Baked> baked(count);
  std::vector<std::vector<unsigned char>> bitmaps(count);
  for (int i = 0; i < count; ++i) {
    Baked& b = baked[static_cast<std::size_t>(i)];
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&font, kFirstChar + i, &advance, &bearing);
    b.advance = static_cast<float>(advance) * scale;
    unsigned char* sdf = stbtt_GetCodepointSDF(&font, scale, kFirstChar + i, kPadding, kOnEdge,
                                               kDistanceScale, &b.w, &b.h, &b.xoff, &b.yoff);
    if (sdf == nullptr) {
      b.w = b.h = 0;
      continue;
    }
    bitmaps[static_cast<std::size_t>(i)].assign(sdf, sdf + b.w * b.h);
    stbtt_FreeSDF(sdf, nullptr);
  }
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBox(&font, 'H', &x0, &y0, &x1, &y1);
  const float capHeight = static_cast<float>(y1) * scale;
  const auto star = static_cast<std::size_t>(kStarChar - kFirstChar);
  bitmaps[star] = starField(kEmPixels, capHeight, kPadding, kDistanceScale, baked[star]);
  const auto gem = static_cast<std::size_t>(kGemChar - kFirstChar);
  bitmaps[gem] = gemField(kEmPixels, capHeight, kPadding, kDistanceScale, baked[gem]);

  int penX = kGap, penY = kGap, rowHeight = 0;
  for (Baked& b : baked) {
    if (b.w == 0) continue;
    if (penX + b.w + kGap > kAtlasWidth) {
      penX = kGap;
      penY += rowHeight + kGap;
      rowHeight = 0;
    }
    b.x = penX;
    b.y = penY;
    penX += b.w + kGap;
    rowHeight = std::max(rowHeight, b.h);
  }
  const int height = (penY + rowHeight + kGap + 3) / 4 * 4;
  std::vector<unsigned char> atlas(static_cast<std::size_t>(kAtlasWidth * height), 0);
  for (int i = 0; i < count; ++i) {
    const Baked& b = baked[static_cast<std::size_t>(i)];
    for (int row = 0; row < b.h; ++row) {
      std::copy_n(bitmaps[static_cast<std::size_t>(i)].begin() + row * b.w, b.w,
                  atlas.begin() + (b.y + row) * kAtlasWidth + b.x);
    }
  }

  std::FILE* out = std::fopen(argv[2], "w");
  if (out == nullptr) {
    std::fprintf(stderr, "font_bake: cannot write %s\n", argv[2]);
    return 1;
  }
  std::fprintf(out, "// Generated by qt-font-bake from %s; do not edit.\n", argv[1]);
  std::fprintf(out, "#include \"render/font_atlas.h\"\n\nnamespace quarterturn::render {\n");
  // Fewer levels of the field pack smaller; rounded to the nearest, so the outline (128) and
  // empty space (0) stay exact. Linear filtering between texels smooths what steps remain.
  if (bits < 8) {
    const int step = 1 << (8 - bits);
    for (unsigned char& v : atlas)
      v = static_cast<unsigned char>(std::min(255, (v + step / 2) / step * step));
  }
  std::fprintf(out, "namespace {\n\nconst std::uint8_t kResiduals[] = {\n");
  for (int y = 0, i = 0; y < height; ++y) {
    for (int x = 0; x < kAtlasWidth; ++x, ++i) {
      const auto at = [&](int ax, int ay) -> int {
        return ax < 0 || ay < 0 ? 0 : atlas[static_cast<std::size_t>(ay * kAtlasWidth + ax)];
      };
      const int residual =
          (at(x, y) - render::predictAtlasPixel(at(x - 1, y), at(x, y - 1), at(x - 1, y - 1))) &
          0xff;
      std::fprintf(out, "%d,%s", residual, (i % 32 == 31) ? "\n" : "");
    }
  }
  std::fprintf(out, "};\n\nconst Glyph kGlyphs[] = {\n");
  const float w = kAtlasWidth, h = static_cast<float>(height);
  for (const Baked& b : baked) {
    const float gx = static_cast<float>(b.x), gy = static_cast<float>(b.y);
    const float bw = static_cast<float>(b.w), bh = static_cast<float>(b.h);
    std::fprintf(out, "{%.4ff, %.4ff, %.4ff, %.4ff, %.4ff, %.6ff, %.6ff, %.6ff, %.6ff},\n",
                 static_cast<double>(b.advance), static_cast<double>(b.xoff),
                 static_cast<double>(-b.yoff - b.h), static_cast<double>(b.xoff + b.w),
                 static_cast<double>(-b.yoff), static_cast<double>(gx / w),
                 static_cast<double>(gy / h), static_cast<double>((gx + bw) / w),
                 static_cast<double>((gy + bh) / h));
  }
  std::fprintf(out, "};\n\nconst KerningPair kKerning[] = {\n");
  int kerningCount = 0;
  for (int left = 0; left < count; ++left) {
    for (int right = 0; right < count; ++right) {
      const int units = stbtt_GetCodepointKernAdvance(&font, kFirstChar + left, kFirstChar + right);
      // The font's pairs with its asterisk and dollar are no pairs of the star's or the gem's.
      const auto drawn = [](int c) { return c == kStarChar || c == kGemChar; };
      if (units == 0 || drawn(kFirstChar + left) || drawn(kFirstChar + right)) continue;
      std::fprintf(out, "{%d, %.4ff},\n", left * count + right,
                   static_cast<double>(static_cast<float>(units) * scale));
      ++kerningCount;
    }
  }
  if (kerningCount == 0) std::fprintf(out, "{0, 0.0f},\n");
  std::fprintf(out, "};\n\n}  // namespace\n\n");
  std::fprintf(out,
               "const FontAtlas kFontAtlas{%d, %d, kResiduals, %.1ff, %.4ff, %.6ff, %.4ff, %d, %d, "
               "kGlyphs, %d, kKerning};\n",
               kAtlasWidth, height, static_cast<double>(kEmPixels), static_cast<double>(capHeight),
               kOnEdge / 255.0, static_cast<double>(kPadding), kFirstChar, count, kerningCount);
  std::fprintf(out, "\n}  // namespace quarterturn::render\n");
  const bool ok = std::fclose(out) == 0;
  if (!ok) std::fprintf(stderr, "font_bake: error writing %s\n", argv[2]);
  return ok ? 0 : 1;
}
