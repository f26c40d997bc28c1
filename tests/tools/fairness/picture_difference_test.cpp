// The picture rule on made-up pictures: what edges and small shifts may do, and what a real
// difference does.
#include "tools/fairness/picture_difference.h"

#include <gtest/gtest.h>

#include <array>

namespace quarterturn::fairness {
namespace {

using Rgb = std::array<std::uint8_t, 3>;
constexpr Rgb kBackdrop{60, 40, 110};
constexpr Rgb kPiece{100, 150, 190};

Picture filled(int w, int h, Rgb colour) {
  Picture p{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h) * 4, 255)};
  for (std::size_t i = 0; i < p.rgba.size(); i += 4)
    for (std::size_t c = 0; c < 3; ++c) p.rgba[i + c] = colour[c];
  return p;
}

void paint(Picture& p, int x0, int y0, int w, int h, Rgb colour) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      for (std::size_t c = 0; c < 3; ++c)
        p.rgba[static_cast<std::size_t>(y * p.width + x) * 4 + c] = colour[c];
}

// A piece-coloured block on the backdrop.
Picture block(int x0, int y0, int w = 40, int h = 40) {
  Picture p = filled(80, 80, kBackdrop);
  paint(p, x0, y0, w, h, kPiece);
  return p;
}

const PictureTolerance kRule;  // the rule at 720x1280: shift 2, colour 40, 30 pixels

TEST(PictureDifference, EdgesAPixelOrTwoOffDrawTheSame) {
  const Picture a = block(20, 20);
  EXPECT_EQ(unmatchedPixels(a, a, kRule, 1000), 0u);
  for (const int shift : {1, 2}) {
    EXPECT_EQ(unmatchedPixels(a, block(20 + shift, 20), kRule, 1000), 0u) << shift;
    EXPECT_TRUE(drawSame(a, block(20, 20 - shift), kRule)) << shift;
  }
  // Three pixels off is no longer an edge: a column along each side is unmatched, in both.
  EXPECT_GT(unmatchedPixels(a, block(23, 20), kRule, 1000), 4u * 30u);
  EXPECT_FALSE(drawSame(a, block(23, 20), kRule));
}

TEST(PictureDifference, ShadingWithinTheColourToleranceDrawsTheSame) {
  const Picture a = block(20, 20);
  Picture shaded = a;
  paint(shaded, 20, 20, 40, 40, {140, 110, 150});  // each channel 40 off
  EXPECT_TRUE(drawSame(a, shaded, kRule));
  paint(shaded, 20, 20, 40, 40, {141, 150, 190});  // one channel 41 off
  EXPECT_FALSE(drawSame(a, shaded, kRule));
}

TEST(PictureDifference, AMarkCountsFromItsSizeInBothPictures) {
  // A mark of w x h pixels leaves all of them unmatched in its picture; in the other, only
  // the piece's pixels deeper than the shift inside where the mark would be.
  struct Case {
    int w, h;
    std::size_t unmatched;
    bool same;
  };
  const Case cases[] = {
      {1, 1, 1, true}, {3, 10, 30, true}, {5, 6, 30 + 2, false}, {10, 10, 100 + 36, false}};
  for (const Case& c : cases) {
    Picture marked = block(20, 20);
    paint(marked, 35, 35, c.w, c.h, {20, 20, 30});
    EXPECT_EQ(unmatchedPixels(block(20, 20), marked, kRule, 1000), c.unmatched)
        << c.w << "x" << c.h;
    EXPECT_EQ(drawSame(block(20, 20), marked, kRule), c.same) << c.w << "x" << c.h;
  }
}

TEST(PictureDifference, AMarkMovedFurtherThanTheShiftIsADifference) {
  Picture here = block(20, 20), there = block(20, 20);
  paint(here, 25, 30, 8, 20, {240, 240, 240});
  paint(there, 45, 30, 8, 20, {240, 240, 240});
  // Each picture: its own mark, and the inside of the other's.
  EXPECT_EQ(unmatchedPixels(here, there, kRule, 1000), 2u * (8u * 20u + 4u * 16u));
  EXPECT_FALSE(drawSame(here, there, kRule));
}

TEST(PictureDifference, StopsCountingAtEnoughAndRefusesOtherSizes) {
  const Picture a = block(20, 20);
  EXPECT_EQ(unmatchedPixels(a, block(50, 50, 20, 20), kRule, 7), 7u);
  EXPECT_EQ(unmatchedPixels(a, filled(80, 79, kBackdrop), kRule, 100000), 80u * 80u + 80u * 79u);
  EXPECT_FALSE(drawSame(a, filled(79, 80, kBackdrop), kRule));
  EXPECT_TRUE(drawSame(Picture{}, Picture{}, kRule));
  // A buffer that does not hold its size's pixels matches nothing.
  Picture broken = a;
  broken.rgba.pop_back();
  EXPECT_FALSE(drawSame(a, broken, kRule));
}

TEST(PictureDifference, TheRuleScalesWithTheScreen) {
  struct Case {
    double scale;
    int shift;
    std::size_t allowed;
  };
  for (const Case c : {Case{1, 2, 30}, Case{0.5, 1, 8}, Case{2, 4, 120}, Case{0.1, 1, 4}}) {
    const PictureTolerance t = PictureTolerance::forScale(c.scale);
    EXPECT_EQ(t.shift, c.shift) << c.scale;
    EXPECT_EQ(t.allowedUnmatched, c.allowed) << c.scale;
    EXPECT_EQ(t.colour, kRule.colour) << c.scale;
  }
}

}  // namespace
}  // namespace quarterturn::fairness
