// Making the day's level, as the game does when the daily scene loads: the hardest weekday,
// four pieces, drawn and proven. The page allows it 20 ms.
#include <benchmark/benchmark.h>

#include "content/game_scenes.h"
#include "daily/daily_level.h"
#include "engine/engine.h"

namespace {

using namespace quarterturn;

void BM_DailyLevel(benchmark::State& state) {
  const daily::Date sunday{2027, 1, 10};
  for (auto _ : state) {
    auto level = daily::makeDailyLevel(sunday);
    benchmark::DoNotOptimize(level);
  }
}
BENCHMARK(BM_DailyLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Loading the day's puzzle whole, as DAILY does: the scene file read and built, the day made
// and its places dressed, against loading a level of as many pieces. Arg: build index 0 for
// the day's puzzle (a Sunday, four pieces), else that level's.
void BM_LoadScene(benchmark::State& state) {
  content::GameContent content;
  engine::Engine e;
  content::addGameScenes(e, content);
  e.gameClock().fixToday("2027-01-10");
  const int index =
      state.range(0) == 0 ? content::kLastLevel + 1 : static_cast<int>(state.range(0));
  state.SetLabel(e.sceneList().at(static_cast<std::size_t>(index)).name);
  for (auto _ : state) benchmark::DoNotOptimize(e.loadNow(index));
}
BENCHMARK(BM_LoadScene)->Arg(0)->Arg(11)->Unit(benchmark::kMillisecond);

}  // namespace
