// A display frame through the shared front-end loop on level 2, with a platform that draws
// nothing: the loop's own cost over the engine's frame and the view, and its heap allocations
// (a steady frame should make none).
#include <benchmark/benchmark.h>

#include <sstream>

#include "allocation_counter.h"
#include "app/game.h"
#include "frontend/game_loop.h"

namespace {

using namespace quarterturn;

struct NoDrawing final : frontend::Platform {
  bool draw(const view::FrameView& view) override {
    benchmark::DoNotOptimize(view.fingerprint);
    return true;
  }
};

struct LoopAtLevel {
  explicit LoopAtLevel(int buildIndex) {
    game.engine().logSink().setKeepLines(false);
    loop.handle(frontend::Event::resize({720, 1280}));
    loop.start();
    game.engine().loadNow(buildIndex);
    for (int i = 0; i < 240; ++i) tick();  // the intro ends, the pieces unlock
  }
  void tick() { loop.handle(frontend::Event::time(now += 1.0 / 60)); }

  std::ostringstream sink;
  app::Game game{app::GameOptions{}, sink};
  NoDrawing platform;
  frontend::GameLoop loop{game, platform};
  double now = 0;
};

// Nothing moves, and a finger rests on empty space so the loop never sleeps.
void BM_LoopIdleFrame(benchmark::State& state) {
  LoopAtLevel level(2);
  level.loop.handle(frontend::Event::pointerDown({5, 5}));
  for (int i = 0; i < 10; ++i) level.tick();
  const long before = bench::allocationCount();
  for (auto _ : state) level.tick();
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoopIdleFrame);

// A piece always turning: the keys swipe it again whenever the last turn has ended.
void BM_LoopFrameDuringTurn(benchmark::State& state) {
  LoopAtLevel level(2);
  level.loop.handle(frontend::Event::keyPressed(frontend::PlayKey::Piece1));
  for (auto _ : state) {
    if (level.game.engine().routines().runningRoutines() == 0) {
      state.PauseTiming();
      level.loop.handle(frontend::Event::keyPressed(frontend::PlayKey::Right));
      state.ResumeTiming();
    }
    level.tick();
  }
}
BENCHMARK(BM_LoopFrameDuringTurn);

}  // namespace
