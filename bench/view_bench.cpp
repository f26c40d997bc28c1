// The frame view of the largest level: the CPU time to build it after a frame, and the heap
// allocations a steady frame makes (there should be none).
#include <benchmark/benchmark.h>

#include <sstream>

#include "allocation_counter.h"
#include "app/game.h"
#include "view/frame_view_builder.h"

namespace {

using namespace quarterturn;

// Loads the level with the most cubes and lets its intro finish.
int loadLargestLevel(app::Game& game) {
  engine::Engine& e = game.engine();
  view::FrameView v;
  int best = 1;
  std::size_t most = 0;
  for (int index = 1; index <= content::kLastLevel; ++index) {
    e.loadNow(index);
    view::buildFrameView(e, game.content().extras, {}, v);
    if (v.cubes.size() > most) {
      most = v.cubes.size();
      best = index;
    }
  }
  e.loadNow(best);
  for (int i = 0; i < 120; ++i) e.runFrame();
  return best;
}

void BM_BuildFrameViewLargestLevel(benchmark::State& state) {
  std::ostringstream sink;
  app::Game game(app::GameOptions{}, sink);
  engine::Engine& e = game.engine();
  e.logSink().setKeepLines(false);
  const int level = loadLargestLevel(game);
  view::FrameView v;
  view::buildFrameView(e, game.content().extras, {}, v);  // reaches its capacity
  const long before = bench::allocationCount();
  for (auto _ : state) {
    view::buildFrameView(e, game.content().extras, {}, v);
    benchmark::DoNotOptimize(v.fingerprint);
  }
  state.counters["level"] = level;
  state.counters["cubes"] = static_cast<double>(v.cubes.size());
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildFrameViewLargestLevel);

// The same with a hint showing: its arrow placed beside the first piece, clear of the rest.
void BM_BuildFrameViewLargestLevelWithHint(benchmark::State& state) {
  std::ostringstream sink;
  app::Game game(app::GameOptions{}, sink);
  engine::Engine& e = game.engine();
  e.logSink().setKeepLines(false);
  loadLargestLevel(game);
  host::Object arrow, piece;
  for (const auto& shape : game.content().extras.shapes()) {
    if (shape.object.alive() && shape.object->name() == "Hint Arrow") arrow = shape.object;
    if (!piece && shape.object.alive() && shape.object->name().starts_with("Cube"))
      piece = shape.object;
  }
  if (!arrow || !piece) {
    state.SkipWithError("no arrow or piece");
    return;
  }
  arrow->setActive(true);
  const view::HintArrow hint{piece, arrow, {0, 1}};
  view::FrameView v;
  view::buildFrameView(e, game.content().extras, {}, hint, v);
  const long before = bench::allocationCount();
  for (auto _ : state) {
    view::buildFrameView(e, game.content().extras, {}, hint, v);
    benchmark::DoNotOptimize(v.fingerprint);
  }
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildFrameViewLargestLevelWithHint);

// A whole steady frame on the CPU side: the engine's step, then the view.
void BM_SteadyFrameLargestLevel(benchmark::State& state) {
  std::ostringstream sink;
  app::Game game(app::GameOptions{}, sink);
  engine::Engine& e = game.engine();
  e.logSink().setKeepLines(false);
  loadLargestLevel(game);
  view::FrameView v;
  e.runFrame();
  view::buildFrameView(e, game.content().extras, {}, v);
  const long before = bench::allocationCount();
  for (auto _ : state) {
    e.runFrame();
    view::buildFrameView(e, game.content().extras, {}, v);
    benchmark::DoNotOptimize(v.fingerprint);
  }
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SteadyFrameLargestLevel);

}  // namespace
