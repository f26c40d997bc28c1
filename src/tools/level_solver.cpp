// Each piece turns alone, so the search closes every piece's orientations under its moves (a
// table of at most 24 entries) and searches each table breadth first.
#include "tools/level_solver.h"

#include <array>
#include <map>
#include <stdexcept>
#include <tuple>

#include "check/solution_table.h"
#include "engine/engine.h"
#include "host/directions.h"

namespace quarterturn::tools {
namespace {

constexpr std::size_t kMaxPieces = 4;
constexpr int kUnseen = -1;

glm::vec3 axisOf(Swipe s) {
  switch (s) {
    case Swipe::Right:
      return host::kWorldDown;
    case Swipe::Left:
      return host::kWorldUp;
    case Swipe::Up:
      return host::kWorldRight;
    case Swipe::Down:
      return host::kWorldLeft;
  }
  return {};
}

std::vector<Swipe> allowedSwipes(const SolverPiece& p) {
  if (p.name == "Plane") return {};
  if (p.tag == "CenterCubes") return {Swipe::Right, Swipe::Left};
  return {Swipe::Right, Swipe::Left, Swipe::Up, Swipe::Down};
}

// The orientations one piece can reach, and where each swipe takes each of them.
struct PieceGraph {
  std::vector<glm::vec3> euler;        // as the engine reads each orientation
  std::vector<std::vector<int>> next;  // next[orientation][swipe index]
  std::vector<Swipe> swipes;
};

PieceGraph closePiece(engine::Node& scratch, const SolverPiece& piece, float step, float angle) {
  PieceGraph g;
  g.swipes = allowedSwipes(piece);
  std::vector<glm::dquat> rotation;
  std::map<std::tuple<int, int, int>, int> index;  // rounded Euler angles name a rotation
  auto intern = [&](const glm::dquat& q) {
    scratch.setLocalRotation(q);
    const glm::vec3 e = scratch.localEulerAngles();
    const auto key = std::make_tuple(check::roundedAngle(e.x), check::roundedAngle(e.y),
                                     check::roundedAngle(e.z));
    auto [it, fresh] = index.try_emplace(key, static_cast<int>(rotation.size()));
    if (fresh) {
      rotation.push_back(q);
      g.euler.push_back(e);
      g.next.emplace_back(g.swipes.size(), kUnseen);
    }
    return it->second;
  };
  intern(piece.start);
  for (std::size_t o = 0; o < rotation.size(); ++o) {
    for (std::size_t s = 0; s < g.swipes.size(); ++s) {
      // The stepped rotation's own loop, about the piece's own position.
      scratch.setLocalRotation(rotation[o]);
      scratch.setLocalPosition({0, 0, 0});
      for (float counter = 0; step > 0 && counter < angle / step; counter += 1)
        scratch.rotateAround({0, 0, 0}, axisOf(g.swipes[s]), step);
      const glm::dquat turned = scratch.localRotation();
      g.next[o][s] = intern(turned);
    }
  }
  return g;
}

}  // namespace

const char* swipeName(Swipe s) {
  switch (s) {
    case Swipe::Right:
      return "right";
    case Swipe::Left:
      return "left";
    case Swipe::Up:
      return "up";
    case Swipe::Down:
      return "down";
  }
  return "?";
}

SolverResult solveLevel(const SolverLevel& level) {
  const check::SolutionRow* row = check::findSolution(level.check);
  if (!row) throw std::invalid_argument("unknown check '" + level.check + "'");
  const std::size_t n = level.pieces.size();
  if (n < static_cast<std::size_t>(row->pieces) || n > kMaxPieces)
    throw std::invalid_argument(level.scene + ": " + std::to_string(n) + " pieces for " +
                                level.check + ", which reads " + std::to_string(row->pieces));

  engine::Engine scratchWorld;
  engine::Node& scratch = scratchWorld.createObject("scratch");
  std::vector<PieceGraph> graphs;
  for (const auto& p : level.pieces)
    graphs.push_back(closePiece(scratch, p, level.steps, level.byangle));

  // A state packs one orientation index per piece, radix = that piece's orientation count.
  std::vector<std::size_t> radix(n);
  std::size_t states = 1;
  for (std::size_t i = 0; i < n; ++i) {
    radix[i] = graphs[i].euler.size();
    states *= radix[i];
  }
  // Each orientation's rounded angles, once: the check then only compares integers.
  std::vector<std::vector<std::int32_t>> roundedY(n), roundedZ(n);
  for (std::size_t i = 0; i < n; ++i)
    for (const glm::vec3& e : graphs[i].euler) {
      roundedY[i].push_back(check::roundedAngle(e.y));
      roundedZ[i].push_back(check::roundedAngle(e.z));
    }
  auto decode = [&](std::size_t state) {
    std::array<std::size_t, kMaxPieces> d{};
    for (std::size_t i = 0; i < n; ++i) {
      d[i] = state % radix[i];
      state /= radix[i];
    }
    return d;
  };
  auto solved = [&](const std::array<std::size_t, kMaxPieces>& d) {
    check::Reading r;
    r.pieces = row->pieces;
    r.z1 = roundedZ[0][d[0]];
    r.z2 = roundedZ[1][d[1]];
    for (std::size_t i = 0; i < static_cast<std::size_t>(row->pieces); ++i)
      r.y[i] = roundedY[i][d[i]];
    return check::accepts(*row, r);
  };

  SolverResult result;
  for (std::size_t i = 0; i < n; ++i) result.startEuler.push_back(graphs[i].euler[0]);
  result.solvedAtStart = solved(decode(0));

  // Pieces turn independently, so the fewest swipes to an arrangement is the sum of each
  // piece's own distance to its orientation there: one breadth-first search per piece, then
  // every arrangement judged by the check. Every swipe has its inverse, so each piece reaches
  // all of its orientations from any of them, and the arrangements are their product.
  struct Route {
    std::vector<int> distance, from;
    std::vector<Swipe> by;
  };
  std::vector<Route> routes(n);
  for (std::size_t p = 0; p < n; ++p) {
    Route& r = routes[p];
    r.distance.assign(radix[p], kUnseen);
    r.from.assign(radix[p], kUnseen);
    r.by.assign(radix[p], Swipe::Right);
    std::vector<std::size_t> queue{0};
    r.distance[0] = 0;
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const std::size_t o = queue[head];
      for (std::size_t sw = 0; sw < graphs[p].swipes.size(); ++sw) {
        const auto to = static_cast<std::size_t>(graphs[p].next[o][sw]);
        if (r.distance[to] != kUnseen) continue;
        r.distance[to] = r.distance[o] + 1;
        r.from[to] = static_cast<int>(o);
        r.by[to] = graphs[p].swipes[sw];
        queue.push_back(to);
      }
    }
  }
  result.reachable = states;
  std::optional<std::size_t> goal;
  int best = 0;
  for (std::size_t state = 1; state < states; ++state) {
    const auto digits = decode(state);
    int cost = 0;
    for (std::size_t p = 0; p < n; ++p) cost += routes[p].distance[digits[p]];
    if (goal && cost >= best) continue;
    if (!solved(digits)) continue;
    goal = state;
    best = cost;
  }
  if (result.solvedAtStart) {
    result.plan = std::vector<SolverMove>{};
  } else if (goal) {
    std::vector<SolverMove> plan;
    const auto digits = decode(*goal);
    for (std::size_t p = 0; p < n; ++p) {
      std::vector<SolverMove> leg;
      for (auto o = static_cast<int>(digits[p]); o != 0;
           o = routes[p].from[static_cast<std::size_t>(o)])
        leg.insert(leg.begin(), {p, routes[p].by[static_cast<std::size_t>(o)]});
      plan.insert(plan.end(), leg.begin(), leg.end());
    }
    result.plan = std::move(plan);
  }
  return result;
}

}  // namespace quarterturn::tools
