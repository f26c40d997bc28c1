// Each piece turns alone, so the search first closes every piece's orientations under its
// moves (a table of at most 24 entries), then searches the product of those tables.
#include "tools/level_solver.h"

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
  auto digit = [&](std::size_t state, std::size_t piece) {
    for (std::size_t i = 0; i < piece; ++i) state /= radix[i];
    return state % radix[piece];
  };
  auto solved = [&](std::size_t state) {
    std::vector<glm::vec3> eulers;
    for (std::size_t i = 0; i < n; ++i) eulers.push_back(graphs[i].euler[digit(state, i)]);
    return check::solved(*row, eulers);
  };

  SolverResult result;
  for (std::size_t i = 0; i < n; ++i) result.startEuler.push_back(graphs[i].euler[0]);
  result.solvedAtStart = solved(0);

  // Breadth first from the start (state 0: every piece at its first orientation).
  std::vector<int> cameFrom(states, kUnseen);
  std::vector<SolverMove> moveInto(states);
  std::vector<std::size_t> queue{0};
  cameFrom[0] = 0;
  std::optional<std::size_t> goal;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::size_t state = queue[head];
    if (!goal && state != 0 && solved(state)) goal = state;
    std::size_t stride = 1;
    for (std::size_t p = 0; p < n; ++p) {
      const std::size_t d = digit(state, p);
      for (std::size_t s = 0; s < graphs[p].swipes.size(); ++s) {
        const auto to = static_cast<std::size_t>(graphs[p].next[d][s]);
        const std::size_t next = state + (to - d) * stride;  // unsigned wrap cancels out
        if (cameFrom[next] != kUnseen) continue;
        cameFrom[next] = static_cast<int>(state);
        moveInto[next] = {p, graphs[p].swipes[s]};
        queue.push_back(next);
      }
      stride *= radix[p];
    }
  }
  result.reachable = queue.size();
  if (result.solvedAtStart) {
    result.plan = std::vector<SolverMove>{};
  } else if (goal) {
    std::vector<SolverMove> plan;
    for (std::size_t s = *goal; s != 0; s = static_cast<std::size_t>(cameFrom[s]))
      plan.insert(plan.begin(), moveInto[s]);
    result.plan = std::move(plan);
  }
  return result;
}

}  // namespace quarterturn::tools
