// Most pixels of two alike pictures are equal outright; only where they differ is the
// neighbourhood searched, so comparing alike pictures costs little more than one pass.
#include "tools/fairness/picture_difference.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quarterturn::fairness {
namespace {

// The limit is inclusive and each channel has to pass alone: with a tolerance of 40, a red of 100
// matches 140 but not 141.
bool near(const std::uint8_t* p, const std::uint8_t* q, int colour) {
  return std::abs(int{p[0]} - int{q[0]}) <= colour && std::abs(int{p[1]} - int{q[1]}) <= colour &&
         std::abs(int{p[2]} - int{q[2]}) <= colour;
}

// Pixels of `from` with no near colour in `in` within the shift; stops once `enough` is reached.
std::size_t unmatchedIn(const Picture& from, const Picture& in, const PictureTolerance& t,
                        std::size_t counted, std::size_t enough) {
  // A negative shift counts as zero, which leaves only the pixel in the same place to compare
  // with.
  const int w = from.width, h = from.height, r = std::max(t.shift, 0);
  const auto at = [w](const Picture& p, int x, int y) {
    return p.rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(x)) *
                               4;
  };
  for (int y = 0; y < h && counted < enough; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* p = at(from, x, y);
      if (near(p, at(in, x, y), t.colour)) continue;
      bool matched = false;
      for (int qy = std::max(y - r, 0); qy <= std::min(y + r, h - 1) && !matched; ++qy)
        for (int qx = std::max(x - r, 0); qx <= std::min(x + r, w - 1) && !matched; ++qx)
          matched = near(p, at(in, qx, qy), t.colour);
      // The break leaves only the row; the test on counted in the outer loop then ends the scan.
      if (!matched && ++counted >= enough) break;
    }
  }
  return counted;
}

}  // namespace

PictureTolerance PictureTolerance::forScale(double scale) {
  PictureTolerance t;
  // Half the layout's size gives a shift of 1 and an allowance of 8 (30 x 0.25 = 7.5, rounded); at
  // a quarter, 1.875 rounds to 2 and the floor of 4 takes over.
  t.shift = std::max(1, static_cast<int>(std::lround(2 * scale)));
  t.allowedUnmatched = static_cast<std::size_t>(std::max(4L, std::lround(30 * scale * scale)));
  return t;
}

std::size_t unmatchedPixels(const Picture& a, const Picture& b, const PictureTolerance& tolerance,
                            std::size_t enough) {
  const auto pixels = [](const Picture& p) {
    return static_cast<std::size_t>(std::max(p.width, 0)) *
           static_cast<std::size_t>(std::max(p.height, 0));
  };
  if (a.width != b.width || a.height != b.height || a.rgba.size() != pixels(a) * 4 ||
      b.rgba.size() != pixels(b) * 4)
    return std::min(pixels(a) + pixels(b), enough);
  // Both directions are needed: a small mark present only in b can leave every pixel of a with a
  // match nearby, and shows up only when b is searched for in a. The second pass starts from the
  // first one's count, so both share one limit.
  const std::size_t one = unmatchedIn(a, b, tolerance, 0, enough);
  return one >= enough ? one : unmatchedIn(b, a, tolerance, one, enough);
}

bool drawSame(const Picture& a, const Picture& b, const PictureTolerance& tolerance) {
  const std::size_t allowed = tolerance.allowedUnmatched;
  // One more than the allowance is the lowest cap that still tells the two answers apart: with 30
  // allowed, counting ends at 31.
  return unmatchedPixels(a, b, tolerance, allowed + 1) <= allowed;
}

}  // namespace quarterturn::fairness
