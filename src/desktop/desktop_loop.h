// The desktop's side of the front-end contract (frontend/platform.h): the window's events in,
// the window's clock, drawing into it, and sleeping in the window system.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/game.h"
#include "desktop/window.h"
#include "frontend/game_loop.h"
#include "render/renderer.h"

namespace quarterturn::desktop {

struct LoopLimits {
  std::optional<long> quitAfterFrames;  // engine frames; such a run never sleeps
  std::optional<std::string> shotPath;  // the last frame drawn, written on quitting
};

class DesktopLoop final : public frontend::Platform {
 public:
  DesktopLoop(app::Game& game, Window& window, render::Renderer& renderer,
              frontend::LoopSetup setup = {});
  // Runs until the window closes; returns the process's exit code.
  int run(const LoopLimits& limits);

  bool draw(const view::FrameView& view) override;

 private:
  void handle(const WindowEvent& event);
  bool quitting() const;

  engine::Engine& engine_;
  Window& window_;
  render::Renderer& renderer_;
  frontend::GameLoop loop_;
  std::vector<WindowEvent> events_;
  LoopLimits limits_;
  long firstFrame_ = 0;
  bool drawn_ = false;  // in this pass of the loop
  bool shotFailed_ = false;
};

}  // namespace quarterturn::desktop
