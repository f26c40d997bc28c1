// How many heap allocations the process has made so far (the benchmarks replace operator new).
#pragma once

namespace quarterturn::bench {

long allocationCount();

}  // namespace quarterturn::bench
