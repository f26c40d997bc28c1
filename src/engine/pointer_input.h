// Pointer button 0 as front ends report it; events take effect at the start of the next frame.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "host/pointer.h"

namespace quarterturn::engine {

class PointerInput final : public host::Pointer {
 public:
  bool wentDown(int button) const override { return button == 0 && down_; }
  bool wentUp(int button) const override { return button == 0 && up_; }
  glm::vec2 position() const override { return position_; }

  void press(glm::vec2 at) { queue(Kind::Press, at); }
  void release(glm::vec2 at) { queue(Kind::Release, at); }
  // Told of every press (true) and release as it is queued, whoever queued it: a session
  // recorder sees exactly what the next frame will take, in order.
  void setListener(std::function<void(bool press, glm::vec2 at)> listener) {
    listener_ = std::move(listener);
  }

  // Applies what arrived since the last frame. A press and a release in one frame both
  // count, and the position is the latest one.
  void beginFrame() {
    down_ = up_ = false;
    for (const auto& e : queue_) {
      position_ = e.at;
      if (e.kind == Kind::Press && !held_) down_ = held_ = true;
      if (e.kind == Kind::Release && held_) {
        up_ = true;
        held_ = false;
      }
    }
    queue_.clear();
  }

 private:
  enum class Kind { Press, Release };
  void queue(Kind kind, glm::vec2 at) {
    queue_.push_back({kind, at});
    if (listener_) listener_(kind == Kind::Press, at);
  }
  struct Event {
    Kind kind;
    glm::vec2 at;
  };
  std::vector<Event> queue_;
  std::function<void(bool, glm::vec2)> listener_;
  glm::vec2 position_{0, 0};
  bool down_ = false, up_ = false, held_ = false;
};

}  // namespace quarterturn::engine
