// Frame cost of a four-piece level, idle and during a turn, and the cost of one check.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "check/Checker.h"
#include "content/code_level.h"
#include "engine/engine.h"
#include "rig/SwipeDetector.h"

namespace {

using namespace quarterturn;

content::CodeLevelSpec fourPieces() {
  return {"ConditionLevel14",
          {{{0, 0, 0}, "", "Untagged"},
           {{0, 90, 0}, "", "Untagged"},
           {{90, 0, 0}, "", "CenterCubes"},
           {{0, 0, 90}, "", "Untagged"}}};
}

struct Level {
  Level() {
    e.logSink().setKeepLines(false);  // the log sink is discarded
    e.addScene(content::codeLevelScene(11, "Level11", fourPieces()));
    e.loadNow(11);
    e.runFrame();
  }
  engine::Engine e;
};

void BM_IdleFrame(benchmark::State& state) {
  Level level;
  const long before = bench::allocationCount();
  for (auto _ : state) level.e.runFrame();
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleFrame);

void BM_FrameDuringTurn(benchmark::State& state) {
  Level level;
  auto& e = level.e;
  const glm::vec2 at = content::screenPositionOf(e, "Cube1");
  e.pointerInput().press(at);
  e.runFrame();
  auto* checker = e.scenes().findComponent<Checker>();
  long allocations = 0;
  for (auto _ : state) {
    // Keep a turn always running: a new one starts whenever the last has ended.
    if (e.routines().runningRoutines() == 0) {
      state.PauseTiming();
      e.scheduler().start(*checker,
                          SwipeDetector::Rotate(e.findNode("Cube1")->handle(), 90, 0, 9,
                                                e.findNode("Cube1Right")->handle(), {0, -1, 0}));
      state.ResumeTiming();
    }
    const long before = bench::allocationCount();
    e.runFrame();
    allocations += bench::allocationCount() - before;
  }
  // Counted in the frames measured, not in the paused starts of each turn.
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameDuringTurn);

void BM_Check(benchmark::State& state) {
  Level level;
  auto* checker = level.e.scenes().findComponent<Checker>();
  for (auto _ : state) checker->ConditionLevel14();
}
BENCHMARK(BM_Check);

}  // namespace

BENCHMARK_MAIN();
