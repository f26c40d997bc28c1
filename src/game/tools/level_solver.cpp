// Orientations are exact integer matrices, so a piece's 24 states and the turns between them
// are known without floating point; the engine's own turning is compared with them in tests.
#include "tools/level_solver.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "check/solution_table.h"

namespace quarterturn::tools {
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
  const auto i = static_cast<std::size_t>(((quarters % 4) + 4) % 4);
  const int c = kCos[i], s = kSin[i];
  if (axis == 0) return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
  if (axis == 1) return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
  return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

// The turn a swipe makes: `quarters` positive quarter turns about its move's world axis.
Matrix swipeTurn(Swipe s, int quarters) {
  const glm::vec3 axis = moveRule(s).axis;
  for (int i = 0; i < 3; ++i)
    if (axis[i] != 0) return quarter(i, axis[i] > 0 ? quarters : -quarters);
  return quarter(0, 0);
}

// The angle, in quarter turns, whose sine and cosine these are.
int quarterOf(int sine, int cosine) {
  if (sine == 0) return cosine > 0 ? 0 : 2;
  return sine > 0 ? 1 : 3;
}

// The engine's extraction (engine/euler.cpp) on an exact matrix: at |sin x| = 1, z is 0.
glm::vec3 readEuler(const Matrix& m) {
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
    for (std::size_t i = 0; i < matrix.size(); ++i)
      for (int axis = 0; axis < 2; ++axis) {
        const Matrix m = multiply(quarter(axis, 1), matrix[i]);
        if (std::find(matrix.begin(), matrix.end(), m) == matrix.end()) matrix.push_back(m);
      }
    for (const Matrix& m : matrix) euler.push_back(readEuler(m));
    for (std::size_t o = 0; o < kOrientations; ++o)
      for (std::size_t s = 0; s < 4; ++s)
        for (int q = 0; q < 4; ++q)
          next[o][s][static_cast<std::size_t>(q)] =
              indexOf(multiply(swipeTurn(static_cast<Swipe>(s), q), matrix[o]));
  }

  Orientation indexOf(const Matrix& m) const {
    return static_cast<Orientation>(std::find(matrix.begin(), matrix.end(), m) - matrix.begin());
  }
};

const Orientations& orientations() {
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

std::vector<Swipe> allowedSwipes(const SolverPiece& p) {
  std::vector<Swipe> swipes;
  if (p.name == kFixedPieceName) return swipes;
  for (std::size_t s = 0; s < kMoves.size(); ++s)
    if (!kMoves[s].vertical || p.tag != kSidewaysOnlyTag) swipes.push_back(static_cast<Swipe>(s));
  return swipes;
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
    if (!(std::abs(d - 90.0 * whole) <= kTolerance)) return std::nullopt;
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
  constexpr int kMostSteps = 1 << 20;
  int steps = 0;
  for (float counter = 0; step > 0 && counter < angle / step; counter += 1)
    if (++steps > kMostSteps) throw std::invalid_argument("a move of too many steps");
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

LevelSearch::LevelSearch(const SolverLevel& level) {
  row_ = check::findSolution(level.check);
  if (!row_) throw std::invalid_argument("unknown check '" + level.check + "'");
  const std::size_t n = level.pieces.size();
  const auto read = static_cast<std::size_t>(row_->pieces);
  if (n < read || n > kMaxPieces)
    throw std::invalid_argument(level.scene + ": " + std::to_string(n) + " pieces for " +
                                level.check + ", which reads " + std::to_string(read));
  const int quarters = quartersPerMove(level.steps, level.byangle);

  for (std::size_t i = 0; i < n; ++i) {
    const SolverPiece& given = level.pieces[i];
    const Orientation start = orientationOf(given.start);
    if (agreement(glm::mat3_cast(glm::normalize(given.start)), orientations().matrix[start]) <
        3 - 1e-6)
      throw std::invalid_argument(level.scene + ": " + given.name +
                                  " does not start on a quarter turn");
    start_.push_back(start);

    Piece p;
    p.swipes = allowedSwipes(given);
    p.quarters = quarters;
    for (std::size_t from = 0; from < kOrientations; ++from) {
      auto& distance = p.distance[from];
      distance.fill(kFar);
      distance[from] = 0;
      std::array<Orientation, kOrientations> queue{};
      std::size_t tail = 0;
      queue[tail++] = static_cast<Orientation>(from);
      for (std::size_t head = 0; head < tail; ++head) {
        const Orientation o = queue[head];
        for (const Swipe s : p.swipes) {
          const Orientation to = turned(o, s, quarters);
          if (distance[to] != kFar) continue;
          distance[to] = static_cast<std::uint8_t>(distance[o] + 1);
          p.cameFrom[from][to] = o;
          p.by[from][to] = s;
          queue[tail++] = to;
        }
      }
    }
    // The check reads Y and Z of the first two pieces and Y of the others it uses.
    p.readings = i < 2 ? 16 : i < read ? 4 : 1;
    for (std::size_t o = 0; o < kOrientations; ++o) {
      const glm::vec3 e = eulerOf(static_cast<Orientation>(o));
      const auto y = static_cast<std::uint8_t>(e.y / 90), z = static_cast<std::uint8_t>(e.z / 90);
      p.reading[o] = i < 2 ? static_cast<std::uint8_t>(y * 4 + z) : i < read ? y : 0;
    }
    p.nearest.resize(kOrientations);
    p.nearestDistance.resize(kOrientations);
    for (std::size_t from = 0; from < kOrientations; ++from) {
      p.nearestDistance[from].fill(kFar);
      for (std::size_t to = 0; to < kOrientations; ++to) {
        const std::uint8_t r = p.reading[to];
        if (p.distance[from][to] < p.nearestDistance[from][r]) {
          p.nearestDistance[from][r] = p.distance[from][to];
          p.nearest[from][r] = static_cast<Orientation>(to);
        }
      }
    }
    pieces_.push_back(std::move(p));
  }

  // Every combination of readings, put to the game's check once.
  Goal goal{};
  const auto visit = [&](auto&& self, std::size_t i) -> void {
    if (i == n) {
      check::Reading r;
      r.pieces = row_->pieces;
      r.z1 = 90 * (goal[0] % 4);
      r.z2 = 90 * (goal[1] % 4);
      for (std::size_t k = 0; k < read; ++k) r.y[k] = 90 * (k < 2 ? goal[k] / 4 : goal[k]);
      if (check::accepts(*row_, r)) goals_.push_back(goal);
      return;
    }
    for (std::size_t r = 0; r < pieces_[i].readings; ++r) {
      goal[i] = static_cast<std::uint8_t>(r);
      self(self, i + 1);
    }
  };
  visit(visit, 0);
}

std::size_t LevelSearch::reachable() const {
  std::size_t count = 1;
  for (std::size_t i = 0; i < pieces_.size(); ++i)
    count *= static_cast<std::size_t>(std::count_if(pieces_[i].distance[start_[i]].begin(),
                                                    pieces_[i].distance[start_[i]].end(),
                                                    [](std::uint8_t d) { return d != kFar; }));
  return count;
}

bool LevelSearch::solved(Arrangement a) const {
  std::array<glm::vec3, kMaxPieces> eulers{};
  for (std::size_t i = 0; i < a.size() && i < kMaxPieces; ++i) eulers[i] = eulerOf(a[i]);
  return check::solved(*row_, eulers);
}

std::optional<std::size_t> LevelSearch::bestGoal(Arrangement a, int& cost) const {
  if (a.size() != pieces_.size()) throw std::invalid_argument("an arrangement of other pieces");
  std::optional<std::size_t> best;
  cost = INT_MAX;
  for (std::size_t g = 0; g < goals_.size(); ++g) {
    int sum = 0;
    for (std::size_t i = 0; i < pieces_.size() && sum < cost; ++i) {
      const std::uint8_t d = pieces_[i].nearestDistance.at(a[i])[goals_[g][i]];
      sum = d == kFar ? INT_MAX : sum + d;
    }
    if (sum < cost) {
      cost = sum;
      best = g;
    }
  }
  return best;
}

std::optional<std::vector<SolverMove>> LevelSearch::plan(Arrangement a) const {
  int cost = 0;
  const auto goal = bestGoal(a, cost);
  if (!goal) return std::nullopt;
  std::vector<SolverMove> moves;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const Piece& p = pieces_[i];
    const std::size_t leg = moves.size();
    for (Orientation o = p.nearest[a[i]][goals_[*goal][i]]; o != a[i]; o = p.cameFrom[a[i]][o])
      moves.insert(moves.begin() + static_cast<std::ptrdiff_t>(leg), {i, p.by[a[i]][o]});
  }
  return moves;
}

std::optional<int> LevelSearch::par(Arrangement a) const {
  int cost = 0;
  if (!bestGoal(a, cost)) return std::nullopt;
  return cost;
}

int LevelSearch::farthest() const {
  // Each piece's cost to each goal, laid out for the inner loop.
  const std::size_t goals = goals_.size();
  std::vector<std::vector<Orientation>> choices(pieces_.size());
  std::vector<std::vector<std::uint8_t>> costs(pieces_.size());
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    for (std::size_t o = 0; o < kOrientations; ++o)
      if (pieces_[i].distance[start_[i]][o] != kFar)
        choices[i].push_back(static_cast<Orientation>(o));
    for (const Orientation o : choices[i])
      for (const Goal& g : goals_) costs[i].push_back(pieces_[i].nearestDistance[o][g[i]]);
  }
  int farthest = 0;
  std::array<std::size_t, kMaxPieces> at{};
  for (;;) {
    int least = INT_MAX;
    for (std::size_t g = 0; g < goals && least > farthest; ++g) {
      int sum = 0;
      for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const std::uint8_t d = costs[i][at[i] * goals + g];
        if (d == kFar) {
          sum = INT_MAX;
          break;
        }
        sum += d;
      }
      least = std::min(least, sum);
    }
    if (least != INT_MAX) farthest = std::max(farthest, least);
    std::size_t i = 0;
    for (; i < pieces_.size() && ++at[i] == choices[i].size(); ++i) at[i] = 0;
    if (i == pieces_.size()) break;
  }
  return farthest;
}

SolverResult solveLevel(const SolverLevel& level) {
  const LevelSearch search(level);
  SolverResult result;
  for (const Orientation o : search.start()) result.startEuler.push_back(eulerOf(o));
  result.reachable = search.reachable();
  result.solvedAtStart = search.solved(search.start());
  result.plan = result.solvedAtStart ? std::vector<SolverMove>{} : search.plan(search.start());
  return result;
}

}  // namespace quarterturn::tools
