// The gestures a player makes, as pointer input to a headless engine: a tap, a drag and a
// swipe on a piece. A test whose front end does work around each frame (keys, sound) gives it
// as `frame`; one whose front end moves a release (the mute switch pins it to its press)
// gives that as `released`.
#pragma once

#include <functional>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/engine.h"
#include "host/object.h"
#include "rig/moves.h"

namespace quarterturn::testing {

// The screen offset of a swipe, `length` pixels in its direction (y up).
inline glm::vec2 swipeOffset(Swipe s, float length = 150) {
  switch (s) {
    case Swipe::Right:
      return {length, 0};
    case Swipe::Left:
      return {-length, 0};
    case Swipe::Up:
      return {0, length};
    case Swipe::Down:
      return {0, -length};
  }
  return {};
}

class Gestures {
 public:
  using Frame = std::function<void()>;
  using Release = std::function<glm::vec2(glm::vec2)>;

  explicit Gestures(engine::Engine& engine, Frame frame = {}, Release released = {})
      : engine_(engine), frame_(std::move(frame)), released_(std::move(released)) {}

  void frames(int n) {
    for (int i = 0; i < n; ++i) frame_ ? frame_() : engine_.runFrame();
  }
  // Press, one frame, release at the same point, one frame.
  void tap(glm::vec2 at) { drag(at, {0, 0}, 1); }
  // Press at `from`, `held` frames, release `by` further on, then the release frame.
  void drag(glm::vec2 from, glm::vec2 by, int held) {
    engine_.pointerInput().press(from);
    frames(held);
    const glm::vec2 to = from + by;
    engine_.pointerInput().release(released_ ? released_(to) : to);
    frames(1);
  }
  // A swipe a player makes on a piece: pressed on its screen point, held two frames, then
  // released in the swipe's direction; the frame of the release runs, in which its turn starts.
  void swipe(const host::Object& piece, Swipe s, int held = 2) {
    drag(engine_.scenes().mainCamera()->worldToScreenPoint(piece->position()), swipeOffset(s),
         held);
  }

 private:
  engine::Engine& engine_;
  Frame frame_;
  Release released_;
};

}  // namespace quarterturn::testing
