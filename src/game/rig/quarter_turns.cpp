// Orientations are exact integer matrices, so a piece's 24 states and the turns between them
// are known without floating point; the engine's own turning is compared with them in tests.
#include "rig/quarter_turns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>

namespace quarterturn {
namespace {

using Matrix = std::array<std::array<int, 3>, 3>;  // [row][column]

Matrix multiply(const Matrix& a, const Matrix& b) {
  Matrix m{};
  for (std::size_t r = 0; r < 3; ++r)
    for (std::size_t c = 0; c < 3; ++c)
      for (std::size_t k = 0; k < 3; ++k) m[r][c] += a[r][k] * b[k][c];
  return m;
}

// A right-handed turn of `quarters` quarter turns about the world axis 0 (x), 1 (y) or 2 (z).
Matrix quarter(int axis, int quarters) {
  static constexpr int kCos[] = {1, 0, -1, 0};
  static constexpr int kSin[] = {0, 1, 0, -1};
  // The remainder of a negative number is negative in C++, so it is folded twice: -1 becomes -1 +
  // 4 = 3, which reads cosine 0 and sine -1, a quarter turn backwards.
  const auto i = static_cast<std::size_t>(((quarters % 4) + 4) % 4);
  const int c = kCos[i], s = kSin[i];
  if (axis == 0) return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
  if (axis == 1) return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
  return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

// The turn a swipe makes: `quarters` positive quarter turns about its move's world axis.
Matrix swipeTurn(Swipe s, int quarters) {
  // Only the first component that is not zero counts, and its sign moves into the number of
  // quarters: the axis (0, -1, 0) with one quarter becomes quarter(1, -1), the same as three
  // positive quarters about y.
  const glm::vec3 axis = moveRule(s).axis;
  for (int i = 0; i < 3; ++i)
    if (axis[i] != 0) return quarter(i, axis[i] > 0 ? quarters : -quarters);
  return quarter(0, 0);
}

// The angle, in quarter turns, whose sine and cosine these are.
int quarterOf(int sine, int cosine) {
  // Both callers pass entries of which one is 0 and the other 1 or -1, so signs alone settle the
  // angle: sine 0 and cosine -1 give 2, a half turn.
  if (sine == 0) return cosine > 0 ? 0 : 2;
  return sine > 0 ? 1 : 3;
}

// The engine's extraction (engine/euler.cpp) on an exact matrix: at |sin x| = 1, z is 0.
glm::vec3 readEuler(const Matrix& m) {
  // With R = Ry·Rx·Rz this entry is minus the sine of x. An x of 180 is never returned, since y
  // and z can express it: angles (180, 0, 0) come back as (0, 180, 180).
  const int sinX = -m[1][2];
  if (sinX == 1 || sinX == -1)
    return {sinX > 0 ? 90.0f : 270.0f, 90.0f * static_cast<float>(quarterOf(-m[2][0], m[0][0])),
            0.0f};
  return {0.0f, 90.0f * static_cast<float>(quarterOf(m[0][2], m[2][2])),
          90.0f * static_cast<float>(quarterOf(m[1][0], m[1][1]))};
}

struct Orientations {
  std::vector<Matrix> matrix;
  std::vector<glm::vec3> euler;
  std::array<std::array<std::array<Orientation, 4>, 4>, kOrientations> next{};  // [o][swipe][q]

  Orientations() {
    matrix.push_back(quarter(0, 0));
    // The list grows while it is walked, so the size is read again on each pass and entries are
    // reached by index. Quarter turns about x and y are enough to generate all 24 orientations. An
    // orientation's number is its place in this order of discovery, with 0 the unturned piece.
    for (std::size_t i = 0; i < matrix.size(); ++i)
      for (int axis = 0; axis < 2; ++axis) {
        const Matrix m = multiply(quarter(axis, 1), matrix[i]);
        if (std::find(matrix.begin(), matrix.end(), m) == matrix.end()) matrix.push_back(m);
      }
    for (const Matrix& m : matrix) euler.push_back(readEuler(m));
    // A swipe turns about a world axis, so its matrix multiplies on the left. The list must be
    // complete before this step, because indexOf looks up every product in it.
    for (std::size_t o = 0; o < kOrientations; ++o)
      for (std::size_t s = 0; s < 4; ++s)
        for (int q = 0; q < 4; ++q)
          next[o][s][static_cast<std::size_t>(q)] =
              indexOf(multiply(swipeTurn(static_cast<Swipe>(s), q), matrix[o]));
  }

  // A matrix not in the list would give the list's size, 24, which is no orientation. Products of
  // quarter turns are always in the finished list.
  Orientation indexOf(const Matrix& m) const {
    return static_cast<Orientation>(std::find(matrix.begin(), matrix.end(), m) - matrix.begin());
  }
};

const Orientations& orientations() {
  // Built on the first call, once even if several threads arrive together, and constant from then
  // on.
  static const Orientations table;
  return table;
}

// How closely a rotation matches an orientation: 3 when it is that orientation.
double agreement(const glm::dmat3& r, const Matrix& m) {
  double sum = 0;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)  // glm is column-major: r[col][row]
      sum += r[col][row] * m[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  return sum;
}

}  // namespace

const char* swipeName(Swipe s) {
  return moveRule(s).name;
}

Swipe inverseOf(Swipe s) {
  switch (s) {
    case Swipe::Right:
      return Swipe::Left;
    case Swipe::Left:
      return Swipe::Right;
    case Swipe::Up:
      return Swipe::Down;
    case Swipe::Down:
      return Swipe::Up;
  }
  return s;
}

Orientation orientationOf(const glm::dquat& rotation) {
  const glm::dmat3 r = glm::mat3_cast(glm::normalize(rotation));
  const auto& all = orientations().matrix;
  Orientation best = 0;
  // A tie keeps the lower number, because only a strictly better match replaces the best so far.
  for (std::size_t o = 1; o < all.size(); ++o)
    if (agreement(r, all[o]) > agreement(r, all[best])) best = static_cast<Orientation>(o);
  return best;
}

std::optional<Orientation> orientationOfEuler(glm::vec3 degrees) {
  constexpr double kTolerance = 1e-3;  // degrees; a turn in progress is whole steps away
  std::array<int, 3> q{};
  for (int i = 0; i < 3; ++i) {
    const double d = static_cast<double>(degrees[i]);
    const double whole = std::nearbyint(d / 90.0);
    // Written as a negated comparison so that NaN is refused too.
    if (!(std::abs(d - 90.0 * whole) <= kTolerance)) return std::nullopt;
    // Whole turns drop out here and quarter() folds what is left: 360 gives 4, then 0, while -90
    // gives -1, which counts as 3.
    q[static_cast<std::size_t>(i)] = static_cast<int>(std::fmod(whole, 4.0));
  }
  return orientations().indexOf(
      multiply(multiply(quarter(1, q[1]), quarter(0, q[0])), quarter(2, q[2])));
}

glm::vec3 eulerOf(Orientation o) {
  return orientations().euler.at(o);
}

glm::dquat rotationOf(Orientation o) {
  const Matrix& m = orientations().matrix.at(o);
  glm::dmat3 r(0.0);
  for (std::size_t row = 0; row < 3; ++row)
    for (std::size_t col = 0; col < 3; ++col)
      r[static_cast<glm::length_t>(col)][static_cast<glm::length_t>(row)] = m[row][col];
  return glm::normalize(glm::quat_cast(r));
}

int quartersPerMove(float step, float angle) {
  // The limit ends the count for a tiny step. It also lies far below 2^24, where adding 1 to a
  // float counter stops changing it.
  constexpr int kMostSteps = 1 << 20;
  int steps = 0;
  for (float counter = 0; step > 0 && counter < angle / step; counter += 1)
    if (++steps > kMostSteps) throw std::invalid_argument("a move of too many steps");
  // The steps overshoot when they do not divide the angle: 9 into 90 is 10 steps and one quarter
  // turn, but 7 into 90 is 13 steps, 91 degrees, and throws. A step of zero or less counts no
  // steps and gives 0 quarters.
  const double degrees = static_cast<double>(steps) * static_cast<double>(step);
  if (std::fmod(degrees, 90.0) != 0)
    throw std::invalid_argument("moves of " + std::to_string(degrees) +
                                " degrees are not quarter turns");
  return static_cast<int>(std::fmod(degrees / 90.0, 4.0));
}

Orientation turned(Orientation o, Swipe s, int quarters) {
  return orientations().next.at(o)[static_cast<std::size_t>(s)].at(
      static_cast<std::size_t>(((quarters % 4) + 4) % 4));
}

bool onQuarterTurns(const glm::dquat& rotation) {
  const glm::dmat3 r = glm::mat3_cast(glm::normalize(rotation));
  // The margin of 1e-6 allows a tilt of about 0.001 radians, or 0.06 degrees.
  return agreement(r, orientations().matrix[orientationOf(rotation)]) >= 3 - 1e-6;
}

std::optional<int> quartersOf(float step, float angle) {
  try {
    return quartersPerMove(step, angle);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

}  // namespace quarterturn
