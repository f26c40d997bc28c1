// The page's frame loop: input, fixed-step engine frames, one drawing, or sleep until input.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "frontend/frame_stepper.h"
#include "frontend/game_sound.h"
#include "frontend/keyboard_play.h"
#include "frontend/session_recorder.h"
#include "frontend/view_tracker.h"
#include "render/renderer.h"
#include "sim/game_setup.h"
#include "view/frame_view.h"
#include "web/web_sound.h"

namespace quarterturn::web {

// The browser owns the loop: each animation frame calls frame(), whose answer says whether
// to ask for another. The loop stops when the game may idle and wakes on input, so a page
// left at the menu costs no battery.
class WebLoop {
 public:
  // `sound` and `recorder` may be null: a page with no sound, a session not recorded.
  WebLoop(sim::Game& game, render::Renderer& renderer, WebSound* sound = nullptr,
          frontend::SessionRecorder* recorder = nullptr);

  // The session begins at the menu; the screen must have its size by now.
  void start();
  // One animation frame at `nowSeconds`; false when no further frame is wanted.
  bool frame(double nowSeconds);
  // Something changed outside the engine (input, size, visibility): frames are wanted again.
  // Returns true when the loop was asleep and must be restarted.
  bool wake();

  void press(glm::vec2 at);
  void release(glm::vec2 at);
  void key(frontend::PlayKey key);
  void resize(glm::ivec2 pixels);
  void setShown(bool shown);
  void setReducedMotion(bool reduced);
  void toggleMute();
  bool muted() const { return sound_.mute().muted(); }
  void contextLost();
  // Rebuilds the renderer in the restored context; false, with the reason, when it cannot.
  bool contextRestored(std::string& error);

  bool running() const { return running_; }
  bool pointerHeld() const { return held_; }
  bool reducedMotion() const { return tracker_.view().reducedMotion; }
  engine::Engine& engine() { return engine_; }

 private:
  bool mayIdle() const;
  void afterFrame();
  void draw();

  sim::Game& game_;
  engine::Engine& engine_;
  render::Renderer& renderer_;
  frontend::SessionRecorder* recorder_;
  frontend::GameSound sound_;
  frontend::KeyboardPlay keys_;
  frontend::FrameStepper stepper_;
  frontend::ViewTracker tracker_;
  std::uint64_t drawnFingerprint_ = 0;
  double last_ = 0;
  bool running_ = false;
  bool resumed_ = true;  // the next frame starts the clock afresh
  bool needsDrawing_ = true;
  bool held_ = false;
  bool inputPending_ = false;
  bool shown_ = true;
  bool contextLost_ = false;
};

}  // namespace quarterturn::web
