// Text layout over the baked atlas: alignment, shrinking, and what the atlas lacks.
#include "render/text_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace quarterturn::render {
namespace {

using view::TextAlign;

struct Laid {
  TextLayout layout;
  std::array<GlyphQuad, 64> quads{};
  float left() const { return quads[0].min.x; }
  float right() const { return quads[layout.count - 1].max.x; }
};

Laid lay(std::string_view text, glm::vec2 min, glm::vec2 max, float size, TextAlign align) {
  Laid laid;
  laid.layout = layoutText(kFontAtlas, text, min, max, size, align, laid.quads);
  return laid;
}

TEST(TextLayout, AlignsWithinTheRectangle) {
  const glm::vec2 min{100, 50}, max{500, 110};
  const float width = textWidth(kFontAtlas, "PLAY", 32);
  struct Case {
    TextAlign align;
    float expectedPen;  // where the first glyph's pen starts
  };
  const std::array<Case, 3> cases{{{TextAlign::Left, 100},
                                   {TextAlign::Center, 300 - width / 2},
                                   {TextAlign::Right, 500 - width}}};
  const Glyph& p = kFontAtlas.glyphs['P' - kFontAtlas.firstChar];
  for (const Case& c : cases) {
    const Laid laid = lay("PLAY", min, max, 32, c.align);
    ASSERT_EQ(laid.layout.count, 4u);
    EXPECT_NEAR(laid.left(), c.expectedPen + p.x0 * 32 / kFontAtlas.bakedSize, 1e-3)
        << static_cast<int>(c.align);
    EXPECT_FLOAT_EQ(laid.layout.fontSize, 32);
  }
}

TEST(TextLayout, CentresCapitalsVertically) {
  const Laid laid = lay("H", {0, 100}, {200, 160}, 40, TextAlign::Center);
  ASSERT_EQ(laid.layout.count, 1u);
  // The field's padding surrounds the outline evenly, so the quad's middle is the capital's.
  const float middle = 0.5f * (laid.quads[0].min.y + laid.quads[0].max.y);
  EXPECT_NEAR(middle, 130, 1.0f);
}

TEST(TextLayout, ShrinksTextWiderThanTheRectangle) {
  const float natural = textWidth(kFontAtlas, "CONGRATULATIONS", 64);
  ASSERT_GT(natural, 200);
  const Laid laid = lay("CONGRATULATIONS", {0, 0}, {200, 80}, 64, TextAlign::Center);
  EXPECT_NEAR(laid.layout.fontSize, 64 * 200 / natural, 1e-3);
  EXPECT_NEAR(textWidth(kFontAtlas, "CONGRATULATIONS", laid.layout.fontSize), 200, 1e-2);
  // The outlines stay within the rectangle, give or take the glyphs' side bearings.
  EXPECT_GE(laid.left(), -kFontAtlas.pixelRange);
  EXPECT_LE(laid.right(), 200 + kFontAtlas.pixelRange);
}

TEST(TextLayout, EmptyAndBlankTextMakeNoQuads) {
  for (std::string_view text : {"", "   "}) {
    const Laid laid = lay(text, {0, 0}, {100, 40}, 20, TextAlign::Left);
    EXPECT_EQ(laid.layout.count, 0u) << '"' << text << '"';
    EXPECT_FALSE(laid.layout.clipped);
  }
}

TEST(TextLayout, CharactersOutsideTheAtlasShowAsOneQuestionMarkEach) {
  // A tab, a two-byte and a three-byte UTF-8 character, and DEL.
  const Laid odd = lay("A\t\xC3\xA9\xE2\x82\xAC\x7F", {0, 0}, {400, 40}, 20, TextAlign::Left);
  const Laid plain = lay("A????", {0, 0}, {400, 40}, 20, TextAlign::Left);
  ASSERT_EQ(odd.layout.count, 5u);
  ASSERT_EQ(plain.layout.count, 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(odd.quads[i].min, plain.quads[i].min) << i;
    EXPECT_EQ(odd.quads[i].uvMin, plain.quads[i].uvMin) << i;
  }
}

TEST(TextLayout, StopsAtTheOutputsCapacityAndSaysSo) {
  std::array<GlyphQuad, 3> quads{};
  const TextLayout layout =
      layoutText(kFontAtlas, "ABCDE", {0, 0}, {400, 40}, 20, TextAlign::Left, quads);
  EXPECT_EQ(layout.count, 3u);
  EXPECT_TRUE(layout.clipped);
}

TEST(TextLayout, KerningTightensKnownPairs) {
  // Oxygen kerns "AV"; the pair is narrower than its glyphs' advances.
  const float pair = textWidth(kFontAtlas, "AV", 48);
  const float apart = textWidth(kFontAtlas, "A", 48) + textWidth(kFontAtlas, "V", 48);
  EXPECT_LT(pair, apart);
}

TEST(TextLayout, AStarIsAFivePointedStarCentredOnTheCapitals) {
  // The glyph's field, read where its five points and the five notches between them are: the
  // points are inside the outline, the notches outside, so no asterisk's six arms pass.
  const Glyph& g = kFontAtlas.glyphs['*' - kFontAtlas.firstChar];
  const std::vector<std::uint8_t> field = atlasPixels(kFontAtlas);
  const auto inside = [&](double x, double y) {  // atlas pixels from the box's bottom left
    const int col = static_cast<int>(g.u0 * static_cast<float>(kFontAtlas.width) + x);
    const int row = static_cast<int>(g.v1 * static_cast<float>(kFontAtlas.height) - y);
    return field[static_cast<std::size_t>(row * kFontAtlas.width + col)] > kFontAtlas.onEdge * 255;
  };
  const double pad = kFontAtlas.pixelRange, height = g.y1 - g.y0 - 2 * pad;
  const double outer = height / (1 + std::cos(std::numbers::pi / 5));
  const double cx = (g.x1 - g.x0) / 2.0, cy = pad + height - outer;
  EXPECT_TRUE(inside(cx, cy));
  for (int k = 0; k < 10; ++k) {
    const double a = std::numbers::pi / 2 - k * std::numbers::pi / 5, r = 0.7 * outer;
    EXPECT_EQ(inside(cx + r * std::cos(a), cy + r * std::sin(a)), k % 2 == 0)
        << (k % 2 == 0 ? "point " : "notch ") << k / 2;
  }
  // Laid out, it is where a capital is: both centred in the line.
  const Laid star = lay("*", {0, 100}, {200, 160}, 40, TextAlign::Center);
  const Laid capital = lay("H", {0, 100}, {200, 160}, 40, TextAlign::Center);
  ASSERT_EQ(star.layout.count, 1u);
  EXPECT_NEAR(star.quads[0].min.y + star.quads[0].max.y,
              capital.quads[0].min.y + capital.quads[0].max.y, 2.0f);
  EXPECT_GT(star.quads[0].max.y - star.quads[0].min.y,
            capital.quads[0].max.y - capital.quads[0].min.y);
}

TEST(TextLayout, ADollarIsTheGemCentredOnTheCapitals) {
  // The glyph's field: inside at its middle and just under its flat top, outside at the two
  // corners below its widest row, which a cut gem narrows away from, and outside above it.
  const Glyph& g = kFontAtlas.glyphs['$' - kFontAtlas.firstChar];
  const std::vector<std::uint8_t> field = atlasPixels(kFontAtlas);
  const auto inside = [&](double x, double y) {  // atlas pixels from the box's bottom left
    const int col = static_cast<int>(g.u0 * static_cast<float>(kFontAtlas.width) + x);
    const int row = static_cast<int>(g.v1 * static_cast<float>(kFontAtlas.height) - y);
    return field[static_cast<std::size_t>(row * kFontAtlas.width + col)] > kFontAtlas.onEdge * 255;
  };
  const double pad = kFontAtlas.pixelRange;
  const double w = g.x1 - g.x0 - 2 * pad, h = g.y1 - g.y0 - 2 * pad;
  const auto at = [&](double u, double v) { return inside(pad + u * w, pad + v * h); };
  EXPECT_TRUE(at(0.5, 0.5));
  EXPECT_TRUE(at(0.5, 0.9));
  EXPECT_TRUE(at(0.5, 0.1));   // the point
  EXPECT_FALSE(at(0.1, 0.1));  // the corners a dollar sign's box would fill
  EXPECT_FALSE(at(0.9, 0.1));
  EXPECT_FALSE(at(0.05, 0.97));  // the table's cut corners
  // Laid out, it is where a capital is, and as tall.
  const Laid gem = lay("$", {0, 100}, {200, 160}, 40, TextAlign::Center);
  const Laid capital = lay("H", {0, 100}, {200, 160}, 40, TextAlign::Center);
  ASSERT_EQ(gem.layout.count, 1u);
  EXPECT_NEAR(gem.quads[0].min.y + gem.quads[0].max.y,
              capital.quads[0].min.y + capital.quads[0].max.y, 2.0f);
  EXPECT_NEAR(gem.quads[0].max.y - gem.quads[0].min.y,
              capital.quads[0].max.y - capital.quads[0].min.y, 2.0f);
}

}  // namespace
}  // namespace quarterturn::render
