// Each piece's distances over the quarter-turn grid are found once, breadth first; the
// check is asked once per combination of readings, never during a search.
#include "tools/level_solver.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "check/solution_table.h"

namespace quarterturn::tools {
namespace {

// A fixed piece gets an empty list, so the search finds only its starting orientation within
// reach.
std::vector<Swipe> allowedSwipes(const SolverPiece& p) {
  std::vector<Swipe> swipes;
  if (p.name == kFixedPieceName) return swipes;
  // The index doubles as the Swipe value, so kMoves must keep the order of the enum.
  for (std::size_t s = 0; s < kMoves.size(); ++s)
    if (!kMoves[s].vertical || p.tag != kSidewaysOnlyTag) swipes.push_back(static_cast<Swipe>(s));
  return swipes;
}

}  // namespace

LevelSearch::LevelSearch(const SolverLevel& level) {
  const bool own = !level.accepted.empty();
  // A null row_ marks a level that lists its own arrangements, and solved() chooses its way of
  // judging by it.
  row_ = own ? nullptr : check::findSolution(level.check);
  if (!own && !row_) throw std::invalid_argument("unknown check '" + level.check + "'");
  const std::size_t n = level.pieces.size();
  // A listed arrangement covers every piece, while a row of the table reads only its first few.
  // Pieces beyond those are allowed and never affect the result.
  const auto read = own ? n : static_cast<std::size_t>(row_->pieces);
  for (const auto& arrangement : level.accepted)
    if (arrangement.size() != n)
      throw std::invalid_argument(level.scene + ": " + level.check + " accepts an arrangement of " +
                                  std::to_string(arrangement.size()) + " pieces, not " +
                                  std::to_string(n));
  if (n < read || n > kMaxPieces)
    throw std::invalid_argument(level.scene + ": " + std::to_string(n) + " pieces for " +
                                level.check + ", which reads " + std::to_string(read));
  // This need not be 1. With 2, a piece that takes every swipe reaches only 4 orientations, and
  // with 0 it never leaves its start.
  const int quarters = quartersPerMove(level.steps, level.byangle);

  for (std::size_t i = 0; i < n; ++i) {
    const SolverPiece& given = level.pieces[i];
    const Orientation start = orientationOf(given.start);
    if (!onQuarterTurns(given.start))
      throw std::invalid_argument(level.scene + ": " + given.name +
                                  " does not start on a quarter turn");
    start_.push_back(start);

    Piece p;
    p.swipes = allowedSwipes(given);
    p.quarters = quarters;
    // One breadth-first pass from each of the 24 orientations, not just the start, since plan()
    // and par() answer from any arrangement.
    for (std::size_t from = 0; from < kOrientations; ++from) {
      auto& distance = p.distance[from];
      distance.fill(kFar);
      distance[from] = 0;
      // An orientation is queued only when its distance is first set, so 24 places are enough, and
      // distances stay at 23 or less, clear of kFar.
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
    // The table's checks read Y and Z of the first two pieces and Y of the others they use.
    p.readings = own ? kOrientations : i < 2 ? 16 : i < read ? 4 : 1;
    for (std::size_t o = 0; o < kOrientations; ++o) {
      const glm::vec3 e = eulerOf(static_cast<Orientation>(o));
      const auto y = static_cast<std::uint8_t>(e.y / 90), z = static_cast<std::uint8_t>(e.z / 90);
      // Y and Z pack into one number: Y 270 and Z 90 give 3 * 4 + 1 = 13, which the visit below
      // unpacks with 13 / 4 and 13 % 4. X is left out, so several orientations can share a
      // reading.
      p.reading[o] = own        ? static_cast<std::uint8_t>(o)
                     : i < 2    ? static_cast<std::uint8_t>(y * 4 + z)
                     : i < read ? y
                                : 0;
    }
    p.nearest.resize(kOrientations);
    p.nearestDistance.resize(kOrientations);
    for (std::size_t from = 0; from < kOrientations; ++from) {
      p.nearestDistance[from].fill(kFar);
      for (std::size_t to = 0; to < kOrientations; ++to) {
        const std::uint8_t r = p.reading[to];
        // Among equally near orientations the lowest number wins. A reading that cannot be reached
        // keeps the distance kFar.
        if (p.distance[from][to] < p.nearestDistance[from][r]) {
          p.nearestDistance[from][r] = p.distance[from][to];
          p.nearest[from][r] = static_cast<Orientation>(to);
        }
      }
    }
    pieces_.push_back(std::move(p));
  }

  if (own) {
    for (const auto& arrangement : level.accepted) {
      Goal g{};
      for (std::size_t i = 0; i < n; ++i) g[i] = arrangement[i];
      goals_.push_back(g);
    }
    return;
  }
  // Every combination of readings, put to the game's check once.
  Goal goal{};
  // The lambda takes itself as an argument because it cannot name itself inside its own body. Four
  // pieces that are all read make 16 * 16 * 4 * 4 = 4096 combinations, the most there can be.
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
  // Pieces turn independently, so the counts multiply: four free pieces with single quarter turns
  // give 24^4 = 331776, and a fixed piece contributes a factor of 1.
  for (std::size_t i = 0; i < pieces_.size(); ++i)
    count *= static_cast<std::size_t>(std::count_if(pieces_[i].distance[start_[i]].begin(),
                                                    pieces_[i].distance[start_[i]].end(),
                                                    [](std::uint8_t d) { return d != kFar; }));
  return count;
}

bool LevelSearch::solved(Arrangement a) const {
  if (!row_)
    return std::any_of(goals_.begin(), goals_.end(), [&](const Goal& g) {
      // A goal always has room for four pieces, so the sizes are compared first, or a shorter
      // arrangement could match on its leading pieces alone.
      return a.size() == pieces_.size() && std::equal(a.begin(), a.end(), g.begin());
    });
  std::array<glm::vec3, kMaxPieces> eulers{};
  for (std::size_t i = 0; i < a.size() && i < kMaxPieces; ++i) eulers[i] = eulerOf(a[i]);
  // A level of the table is put to the check itself, with the full angles, rather than looked up
  // in goals_.
  return check::solved(*row_, eulers);
}

std::optional<std::size_t> LevelSearch::bestGoal(Arrangement a, int& cost) const {
  if (a.size() != pieces_.size()) throw std::invalid_argument("an arrangement of other pieces");
  std::optional<std::size_t> best;
  // The cost stays INT_MAX when no goal can be reached, so callers test the returned goal before
  // using it.
  cost = INT_MAX;
  for (std::size_t g = 0; g < goals_.size(); ++g) {
    int sum = 0;
    // The sum is dropped once it reaches the best cost. That also ends the loop right after an
    // unreachable piece sets INT_MAX, before another distance could overflow it.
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
    // The steps are walked back from the target to a[i], and each is inserted at the start of this
    // piece's leg, so they end up in playing order. A piece that already gives the wanted reading
    // is its own nearest orientation and adds no moves.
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
    // The start itself is at distance 0, so no list of choices is empty and index 0 is valid for
    // each piece.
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
    // An arrangement counts by its cheapest goal, so once that is no more than the farthest so far
    // it cannot raise the result, and the remaining goals are skipped.
    for (std::size_t g = 0; g < goals && least > farthest; ++g) {
      int sum = 0;
      for (std::size_t i = 0; i < pieces_.size(); ++i) {
        // The costs lie in rows, one per choice and one entry per goal: with 5 goals, choice 2 and
        // goal 3 are at 2 * 5 + 3 = 13.
        const std::uint8_t d = costs[i][at[i] * goals + g];
        if (d == kFar) {
          sum = INT_MAX;
          break;
        }
        sum += d;
      }
      least = std::min(least, sum);
    }
    // An arrangement from which no goal can be reached is left out, so the result is 0 when there
    // are no goals at all.
    if (least != INT_MAX) farthest = std::max(farthest, least);
    std::size_t i = 0;
    // Counts like an odometer with the first piece fastest: with 24 and 4 choices, the second
    // index moves on after 24 passes. When every piece has wrapped to 0, all arrangements have
    // been seen.
    for (; i < pieces_.size() && ++at[i] == choices[i].size(); ++i) at[i] = 0;
    if (i == pieces_.size()) break;
  }
  return farthest;
}

std::vector<SolverMove> planToArrangement(std::span<const Orientation> start,
                                          std::span<const Orientation> goal) {
  if (start.size() != goal.size()) throw std::invalid_argument("an arrangement of other pieces");
  std::vector<SolverMove> moves;
  for (std::size_t i = 0; i < start.size(); ++i) {
    std::array<Orientation, kOrientations> cameFrom{};
    std::array<Swipe, kOrientations> by{};
    std::array<bool, kOrientations> seen{};
    std::array<Orientation, kOrientations> queue{};
    std::size_t tail = 0;
    queue[tail++] = start[i];
    seen[start[i]] = true;
    // The search stops once the goal is seen. If the goal is the start it never runs, and the walk
    // back adds no moves. Single quarter turns by all four swipes connect every orientation, so a
    // valid goal is always found.
    for (std::size_t head = 0; head < tail && !seen[goal[i]]; ++head)
      for (std::size_t s = 0; s < kMoves.size(); ++s) {
        const Orientation to = turned(queue[head], static_cast<Swipe>(s));
        if (seen[to]) continue;
        seen[to] = true;
        cameFrom[to] = queue[head];
        by[to] = static_cast<Swipe>(s);
        queue[tail++] = to;
      }
    const std::size_t leg = moves.size();
    for (Orientation o = goal[i]; o != start[i]; o = cameFrom[o])
      moves.insert(moves.begin() + static_cast<std::ptrdiff_t>(leg), {i, by[o]});
  }
  return moves;
}

SolverResult solveLevel(const SolverLevel& level) {
  const LevelSearch search(level);
  SolverResult result;
  for (const Orientation o : search.start()) result.startEuler.push_back(eulerOf(o));
  result.reachable = search.reachable();
  result.solvedAtStart = search.solved(search.start());
  // An empty plan means the level is already solved, while no plan at all means it cannot be won
  // from its start.
  result.plan = result.solvedAtStart ? std::vector<SolverMove>{} : search.plan(search.start());
  return result;
}

}  // namespace quarterturn::tools
