// The one frame loop of every windowed front end: Events in, engine frames at a fixed step,
// a picture when it changed, or sleep. The platform's side is in frontend/platform.h.
#pragma once

#include <cstdint>

#include "app/game.h"
#include "frontend/frame_stepper.h"
#include "frontend/game_sound.h"
#include "frontend/keyboard_play.h"
#include "frontend/platform.h"
#include "frontend/session_recorder.h"
#include "frontend/view_tracker.h"

namespace quarterturn::frontend {

struct LoopSetup {
  CueOutput* sound = nullptr;           // no sound device: silent, the switch still works
  SessionRecorder* recorder = nullptr;  // a session not recorded
  bool mutedByDefault = false;          // until the player chooses (the desktop's `mute`)
  bool reducedMotion = false;           // still glints, unbouncing pieces
  BuzzOutput* buzz = nullptr;           // no vibration (the desktop)
};

class GameLoop {
 public:
  GameLoop(app::Game& game, Platform& platform, LoopSetup setup = {});

  // The session begins at the menu; the screen has its size by now (a Resize event).
  void start();
  // Input, size, visibility or time. True when the loop was idle and wants Time again.
  bool handle(const Event& event);
  // Something outside the events changed what is shown: Time is wanted again. True when the
  // loop was idle.
  bool wake();

  // After a Time event: nothing will change until input comes, so the platform may sleep.
  bool idle() const { return idle_; }
  // The wait until the next engine frame falls due, for a platform that waits between Times.
  double secondsToNextFrame() const { return stepper_.secondsToNextFrame(); }
  // Draws now what the last frames left, drawn already or not (a screenshot's last frame).
  void redraw();

  void setReducedMotion(bool reduced);
  bool reducedMotion() const { return tracker_.view().reducedMotion; }
  bool muted() const { return sound_.mute().muted(); }
  // The GL context was lost, or is back with the renderer ready again.
  void drawingLost() { canDraw_ = false; }
  void drawingBack();

 private:
  void press(glm::vec2 at);
  void release(glm::vec2 at);
  void key(PlayKey key);
  void resize(glm::ivec2 size);
  void setShown(bool shown);
  void frame(double seconds);
  bool mayIdle() const;
  void draw();

  app::Game& game_;
  engine::Engine& engine_;
  Platform& platform_;
  SessionRecorder* recorder_;
  GameSound sound_;
  KeyboardPlay keys_;
  FrameStepper stepper_;
  ViewTracker tracker_;
  std::uint64_t drawnFingerprint_ = 0;
  double last_ = 0;
  bool resumed_ = true;  // the next Time starts the clock afresh
  bool idle_ = true;     // no Time wanted: asleep, hidden, or not yet woken by the platform
  bool needsDrawing_ = true;
  bool canDraw_ = true;
  bool shown_ = true;
  bool pointerDown_ = false;
  bool pressDropped_ = false;
  bool inputPending_ = false;
};

}  // namespace quarterturn::frontend
