// When a front end's loop may stop drawing and sleep until input arrives.
#pragma once

namespace quarterturn::frontend {

struct LoopState {
  bool hidden = false;          // minimised or a hidden page: the game is paused anyway
  bool sceneBusy = false;       // view::sceneIsBusy: a turn, a wait, an animation, sparks
  bool viewChanged = false;     // the last frame view's fingerprint differs from the one drawn
  bool gesturePending = false;  // a keyboard swipe or tap is still being fed in
  bool pointerHeld = false;     // a finger or mouse button is down
  bool inputPending = false;    // input handed to the engine that no frame has taken yet
  int quietFrames = 0;          // engine frames run since the view last changed
};

// The game sometimes sets a flag in one frame that it acts on in the next (a won turn's
// check, then the win sequence), and that frame in between changes nothing drawn: a loop
// that slept at the first quiet frame would show the win only at the next input.
inline constexpr int kQuietFramesBeforeSleep = 6;

// Frames keep running while the pointer is held even if nothing moves: the rig judges a
// swipe by its speed in game time, and a press held still for a second must not read as a
// flick because the game slept through it.
inline bool mayIdle(const LoopState& s) {
  if (s.hidden) return true;
  return !s.sceneBusy && !s.viewChanged && !s.gesturePending && !s.pointerHeld && !s.inputPending &&
         s.quietFrames >= kQuietFramesBeforeSleep;
}

}  // namespace quarterturn::frontend
