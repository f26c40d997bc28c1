// One frame of the largest level on the CPU: building the frame view and submitting it to
// GL ES, offscreen. The GPU's own work (llvmpipe here) is waited for outside the timing.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "allocation_counter.h"
#include "app/game.h"
#include "render/offscreen.h"
#include "render/renderer.h"
#include "view/frame_view_builder.h"

namespace {

using namespace quarterturn;

// Picks a level, warms up, then times building and submitting its view. The drawing setup comes
// after the level search, so a failed context skips the benchmark only once every level has been
// loaded.
void BM_BuildAndSubmitLargestLevel(benchmark::State& state) {
  std::ostringstream sink;
  app::Game game(app::GameOptions{}, sink);
  engine::Engine& e = game.engine();
  e.logSink().setKeepLines(false);
  view::FrameView v;
  int level = 1;
  std::size_t most = 0;
  for (int index = 1; index <= content::kLastLevel; ++index) {
    e.loadNow(index);
    // Cubes are counted straight after loading, before any frame runs. The strict comparison keeps
    // the earliest level on a tie: counts 4, 7, 7 choose level 2.
    view::buildFrameView(e, game.content().extras, {}, v);
    if (v.cubes.size() > most) most = v.cubes.size(), level = index;
  }
  e.loadNow(level);
  for (int i = 0; i < 120; ++i) e.runFrame();

  std::string error;
  auto context = render::OffscreenContext::create({720, 1280}, error);
  // Declared after the context, so it is destroyed first, while the context still exists.
  render::Renderer renderer;
  if (!context || !renderer.init(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  context->bindForDrawing();
  view::buildFrameView(e, game.content().extras, {}, v);
  renderer.draw(v);
  // Drains the warm-up draw, so the first timed frame does not start with its work still queued.
  glFinish();
  long allocations = 0;
  for (auto _ : state) {
    const long before = bench::allocationCount();
    const auto start = std::chrono::steady_clock::now();
    view::buildFrameView(e, game.content().extras, {}, v);
    renderer.draw(v);
    // Flushing submits the commands without waiting for them to complete; the glFinish after the
    // clock stops does the waiting.
    glFlush();
    const auto end = std::chrono::steady_clock::now();
    allocations += bench::allocationCount() - before;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    glFinish();
  }
  state.counters["level"] = level;
  state.counters["drawCalls"] = renderer.lastStats().drawCalls;
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
// Manual time makes the reported figure come from SetIterationTime, which excludes the closing
// glFinish.
BENCHMARK(BM_BuildAndSubmitLargestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
