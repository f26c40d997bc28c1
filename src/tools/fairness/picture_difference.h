// Whether two pictures of one piece look the same to a player: the same colours in the same
// places, give or take what drawing does along edges (smoothing, the rounded bevels, an
// outline a pixel or two off).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quarterturn::fairness {

// RGBA8, rows top to bottom; alpha is not looked at.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The rule, at the layout's 720x1280 screen: a pixel matches when some pixel of the other
// picture at most `shift` pixels away (either way, either axis) has every colour channel
// within `colour` of it. Two pictures draw the same when at most `allowedUnmatched` pixels,
// counted in both pictures, match nothing. Edges leave none or a few; a turned mark or a cube
// elsewhere in the shape leaves hundreds, and a side face seen nearly edge on that shows
// another mark about 60. The numbers were set on the levels as they were before their
// pieces were redesigned to pass this rule: pictures a player cannot tell apart left at most
// 22 (a mark on a top face a few pixels tall), the nearest ones a player can tell apart at
// least 37 (the top faces of two mirrored shapes), and 30 lies between. The redesigned
// pieces' nearest two pictures leave 910.
struct PictureTolerance {
  int colour = 40;
  int shift = 2;
  std::size_t allowedUnmatched = 30;

  // The same rule on a screen `scale` times the layout's size (its smaller ratio): the shift
  // grows with the scale and the allowance with the area, never below 1 pixel and 4 pixels.
  static PictureTolerance forScale(double scale);
};

// Pixels of either picture that match nothing in the other, counting no further than `enough`
// (a caller that only needs to know "more than N" stops early). Pictures of different sizes
// match nowhere: every pixel of both counts.
std::size_t unmatchedPixels(const Picture& a, const Picture& b, const PictureTolerance& tolerance,
                            std::size_t enough);

bool drawSame(const Picture& a, const Picture& b, const PictureTolerance& tolerance);

}  // namespace quarterturn::fairness
