// The heap a test binary holds, counted by a replaced operator new: how much is live and the
// most that was live since the last reset. Link peak_allocator.cpp into the binary alone.
#pragma once

#include <cstddef>

namespace quarterturn::testing {

std::size_t liveHeapBytes();
// From now on the peak counts from what is live now.
void resetHeapPeak();
std::size_t heapPeakBytes();

}  // namespace quarterturn::testing
