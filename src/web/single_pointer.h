// One finger at a time: the game has one pointer, and a second finger must not move it.
#pragma once

#include <optional>

namespace quarterturn::web {

// The first touch (or the mouse) to go down is the pointer until it lifts; every other
// touch meanwhile is ignored from its start to its end, even after the pointer lifts.
class SinglePointer {
 public:
  static constexpr int kMouse = -1;  // touch identifiers are never negative

  // True when `id` becomes the pointer.
  bool down(int id) {
    if (held_) return false;
    held_ = id;
    return true;
  }
  // True when `id` is the pointer: its moves and its release count.
  bool owns(int id) const { return held_ == id; }
  // True when `id` was the pointer, which is now released.
  bool up(int id) {
    if (held_ != id) return false;
    held_.reset();
    return true;
  }
  bool held() const { return held_.has_value(); }

 private:
  std::optional<int> held_;
};

}  // namespace quarterturn::web
