// The packed reader on the files made to cost it most (tests/support/hostile_packed.h), each
// read whole or refused; docs/scene-format.md quotes the slowest.
#include <benchmark/benchmark.h>

#include "content/game_scenes.h"
#include "engine/scene_file/packed_scene.h"
#include "engine/scene_file/scene_file_error.h"
#include "support/hostile_packed.h"

namespace {

using namespace quarterturn;

void BM_PackedSceneWorstCase(benchmark::State& state) {
  static const std::vector<testing::HostilePacked> files = testing::hostilePackedScenes();
  const testing::HostilePacked& file = files[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(file.name);
  const content::GameContent content;
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(engine::unpackScene(file.bytes, content.types, "hostile.pack"));
    } catch (const engine::SceneFileError&) {
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.bytes.size()));
}
BENCHMARK(BM_PackedSceneWorstCase)
    ->DenseRange(0, static_cast<int>(testing::hostilePackedScenes().size()) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
