// The level solver over all forty shipped levels, and autoplay through 45 levels.
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>

#include "content/game_scenes.h"
#include "engine/engine.h"
#include "sim/autoplay.h"
#include "tools/level_rules.h"
#include "tools/level_solver.h"

namespace {

using namespace quarterturn;

// Output nobody reads, so that printing costs nothing.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

void BM_SolveAllLevels(benchmark::State& state) {
  content::GameContent content;
  engine::Engine e;
  e.logSink().setKeepLines(false);
  content::addGameScenes(e, content);
  std::size_t reachable = 0;
  for (auto _ : state) {
    for (int index = 1; index <= content::kLastLevel; ++index) {
      e.loadNow(index);  // reading the scene file is part of the job
      reachable += tools::solveLevel(*tools::liveRules()).reachable;
    }
  }
  benchmark::DoNotOptimize(reachable);
}
BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kMillisecond);

void BM_Autoplay45Levels(benchmark::State& state) {
  NullBuffer nothing;
  std::ostream out(&nothing);
  for (auto _ : state) {
    content::GameContent content;
    engine::EngineConfig config;
    config.fixedDeltaTime = 1.0 / 60.0;
    engine::Engine e(std::move(config));
    e.logSink().setKeepLines(false);
    content::addGameScenes(e, content);
    if (!sim::autoplay(e, 45, out)) state.SkipWithError("autoplay did not finish");
  }
}
BENCHMARK(BM_Autoplay45Levels)->Unit(benchmark::kMillisecond);

}  // namespace
