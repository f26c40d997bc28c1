// Says once on stderr that a fixed-capacity buffer was full and the rest was dropped.
#pragma once

#include <cstddef>

namespace quarterturn::render {

class OverflowWarning {
 public:
  explicit OverflowWarning(const char* what) : what_(what) {}
  // Call when items beyond `capacity` were dropped this frame.
  void dropped(std::size_t capacity);
  bool warned() const { return warned_; }

 private:
  const char* what_;
  bool warned_ = false;
};

}  // namespace quarterturn::render
