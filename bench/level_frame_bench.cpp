// Frames of a shipped level with every component it carries (undo, hint, score beside the
// rig): idle, and in the middle of a player's turn. Each reports the heap allocations of the
// frames measured, which a steady frame should not make.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "allocation_counter.h"
#include "content/game_scenes.h"
#include "engine/engine.h"

namespace {

using namespace quarterturn;

// Four pieces, par 7. Up and down swipes of one piece by turns never win it, and turn it about
// one pivot, which then stays at the piece: the piece stays where it is on screen.
constexpr int kLevel = 36;

struct ShippedLevel {
  ShippedLevel() {
    e.logSink().setKeepLines(false);
    content::addGameScenes(e, content);
    e.loadNow(kLevel);
    for (int i = 0; i < 120; ++i) e.runFrame();  // the intro switches recognition on
  }
  // A swipe of Cube1, up or down by turns, up to the frame its turn starts in.
  void swipe() {
    const glm::vec2 at =
        e.scenes().mainCamera()->worldToScreenPoint(e.findNode("Cube1")->handle()->position());
    e.pointerInput().press(at);
    e.runFrame();
    e.runFrame();
    e.pointerInput().release(at + glm::vec2(0, up ? 150.0f : -150.0f));
    e.runFrame();
    up = !up;
  }
  content::GameContent content;
  engine::Engine e;
  bool up = true;
};

void BM_IdleFrameShippedLevel(benchmark::State& state) {
  ShippedLevel level;
  const long before = bench::allocationCount();
  for (auto _ : state) level.e.runFrame();
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleFrameShippedLevel);

void BM_TurnFrameShippedLevel(benchmark::State& state) {
  ShippedLevel level;
  long allocations = 0, swipes = 0;
  for (auto _ : state) {
    // The frames that make a swipe and start its turn are not measured: only those in which
    // a turn steps, and the one in which it ends.
    if (level.e.routines().runningRoutines() == 0) {
      state.PauseTiming();
      level.swipe();
      ++swipes;
      state.ResumeTiming();
    }
    const long before = bench::allocationCount();
    level.e.runFrame();
    allocations += bench::allocationCount() - before;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["frames/swipe"] =
      static_cast<double>(state.iterations()) / static_cast<double>(std::max(swipes, 1L));
}
BENCHMARK(BM_TurnFrameShippedLevel);

}  // namespace
