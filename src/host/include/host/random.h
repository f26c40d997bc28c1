// A uniform random integer source.
#pragma once

namespace quarterturn::host {

class Random {
 public:
  virtual ~Random() = default;
  // A uniform integer in [minInclusive, maxExclusive).
  virtual int range(int minInclusive, int maxExclusive) = 0;
};

}  // namespace quarterturn::host
