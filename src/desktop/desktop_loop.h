// The desktop's frame loop: input, fixed-step engine frames, one drawing, or sleep.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/alsa_sound.h"
#include "desktop/desktop_settings.h"
#include "desktop/window.h"
#include "frontend/frame_stepper.h"
#include "frontend/game_sound.h"
#include "frontend/keyboard_play.h"
#include "frontend/session_recorder.h"
#include "frontend/view_tracker.h"
#include "render/renderer.h"
#include "sim/game_setup.h"
#include "view/frame_view.h"

namespace quarterturn::desktop {

struct LoopLimits {
  std::optional<long> quitAfterFrames;  // engine frames; such a run never sleeps
  std::optional<std::string> shotPath;  // the last frame drawn, written on quitting
};

class DesktopLoop {
 public:
  DesktopLoop(sim::Game& game, Window& window, render::Renderer& renderer,
              frontend::SessionRecorder* recorder = nullptr, AlsaSound* sound = nullptr,
              DesktopSettings settings = {});
  // Runs until the window closes; returns the process's exit code.
  int run(const LoopLimits& limits);

 private:
  void handle(const WindowEvent& event);
  void fitScreen();
  void afterFrame();
  void toggleMute();
  void draw(const std::optional<std::string>& shotPath);
  bool mayIdle() const;

  sim::Game& game_;
  engine::Engine& engine_;
  Window& window_;
  render::Renderer& renderer_;
  frontend::SessionRecorder* recorder_;
  DesktopSettings settings_;
  frontend::GameSound sound_;
  frontend::KeyboardPlay keys_;
  frontend::FrameStepper stepper_;
  frontend::ViewTracker tracker_;
  std::vector<WindowEvent> events_;
  std::uint64_t drawnFingerprint_ = 0;
  bool needsDrawing_ = true;
  bool mouseDropped_ = false;
  bool inputPending_ = false;
  bool shotFailed_ = false;
};

}  // namespace quarterturn::desktop
