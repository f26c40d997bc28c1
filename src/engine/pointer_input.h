// Pointer button 0 as front ends report it; events take effect at the start of a later frame.
#pragma once

#include <cstddef>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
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

  // Applies what arrived since the last frame, one change of the button per frame at most:
  // a release that comes with its press, or a press that comes with the previous release,
  // waits for the next frame. A quick flick then reaches the game as a press and a release
  // a frame apart, each at its own position, on every front end alike. Events that change
  // nothing (a press while held, a release while up) are dropped.
  void beginFrame() {
    down_ = up_ = false;
    std::size_t taken = 0;
    for (; taken < queue_.size(); ++taken) {
      const Event& e = queue_[taken];
      const bool press = e.kind == Kind::Press;
      if (press == held_) continue;
      if (down_ || up_) break;
      position_ = e.at;
      held_ = press;
      (press ? down_ : up_) = true;
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(taken));
  }
  // Input handed in that no frame has taken yet.
  bool pending() const { return !queue_.empty(); }
  // Where the press lies that the queue leaves the button held by, if any: the press the
  // next release will end, when no frame has taken it yet.
  std::optional<glm::vec2> pendingPress() const {
    bool held = held_;
    std::optional<glm::vec2> at;
    for (const auto& e : queue_) {
      const bool press = e.kind == Kind::Press;
      if (press == held) continue;
      held = press;
      at = press ? std::optional(e.at) : std::nullopt;
    }
    return at;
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
