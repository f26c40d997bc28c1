// Making the day's level, as the game does when the daily scene loads: the hardest weekday,
// four pieces, drawn and proven. The page allows it 20 ms.
#include <benchmark/benchmark.h>

#include "daily/daily_level.h"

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
