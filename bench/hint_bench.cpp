// The hint's cost: the level search set up from the live level's rules, then a shortest plan
// from an arrangement, on the four-piece levels with the most accepted arrangements.
#include <benchmark/benchmark.h>

#include <random>

#include "content/game_scenes.h"
#include "engine/engine.h"
#include "tools/level_rules.h"
#include "tools/level_solver.h"

namespace {

using namespace quarterturn;

void BM_HintFromAnyArrangement(benchmark::State& state) {
  content::GameContent content;
  engine::Engine e;
  content::addGameScenes(e, content);
  e.loadNow(static_cast<int>(state.range(0)));
  e.runFrame();
  const auto level = tools::liveRules();
  if (!level) {
    state.SkipWithError("no playable level");
    return;
  }
  std::mt19937 rng(3);
  std::vector<std::vector<tools::Orientation>> arrangements(256);
  for (auto& a : arrangements)
    for (std::size_t i = 0; i < level->pieces.size(); ++i)
      a.push_back(static_cast<tools::Orientation>(rng() % tools::kOrientations));
  std::size_t next = 0;
  for (auto _ : state) {
    const tools::LevelSearch search(*level);
    auto plan = search.plan(arrangements[next++ % arrangements.size()]);
    benchmark::DoNotOptimize(plan);
  }
}
BENCHMARK(BM_HintFromAnyArrangement)->Arg(36)->Arg(37)->Arg(34)->Unit(benchmark::kMicrosecond);

}  // namespace
