// The loop sleeps in the window system when the game may idle, and wakes for input only: an
// idle game costs no CPU.
#include "desktop/desktop_loop.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "desktop/key_map.h"
#include "render/png.h"

namespace quarterturn::desktop {
namespace {

// Each pass of run() polls the window, hands its queued events to the game loop through handle(),
// then sends the clock time, on which the game loop may call back into draw(). The drawn_ flag,
// cleared before that step and set by draw(), tells run() whether it must wait before the next
// pass. With a frame limit, quitting() decides both when the window closes and which drawn frame
// is saved as the shot.
std::vector<std::uint8_t> readBackBuffer(glm::ivec2 size) {
  const auto w = static_cast<std::size_t>(size.x), h = static_cast<std::size_t>(size.y);
  std::vector<std::uint8_t> bottomUp(w * h * 4), topDown(w * h * 4);
  // No padding between rows, so that row n starts at exactly n * w * 4, as the copy below assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL returns the bottom row first and the image wants the top first: with h = 3, row 0 is copied
  // from row 2.
  for (std::size_t row = 0; row < h; ++row)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((h - 1 - row) * w * 4), w * 4,
                topDown.begin() + static_cast<std::ptrdiff_t>(row * w * 4));
  return topDown;
}

}  // namespace

DesktopLoop::DesktopLoop(app::Game& game, Window& window, render::Renderer& renderer,
                         frontend::LoopSetup setup)
    : engine_(game.engine()), window_(window), renderer_(renderer), loop_(game, *this, setup) {}

int DesktopLoop::run(const LoopLimits& limits) {
  limits_ = limits;
  loop_.handle(frontend::Event::resize(window_.framebufferSize()));
  loop_.start();
  // Taken after start(), so the limit counts from here: starting at frame 5 with a limit of 10,
  // quitting() turns true at frame 15.
  firstFrame_ = engine_.frame();
  while (!window_.shouldClose()) {
    window_.poll();
    window_.takeEvents(events_);
    for (const WindowEvent& e : events_) handle(e);

    drawn_ = false;
    loop_.handle(frontend::Event::time(glfwGetTime()));
    const bool done = quitting();
    if (done && !drawn_) loop_.redraw();  // the last frame, for the shot
    if (done) window_.close();
    // Leave before the waits below: once closing, there may be no further event to end an untimed
    // sleep.
    if (window_.shouldClose()) break;

    // A limited run skips the untimed wait, since without input its frame count would never be
    // reached. After a drawn frame neither branch waits.
    if (!limits_.quitAfterFrames && loop_.idle())
      window_.waitForEvents();
    else if (!drawn_)
      // Nothing to show yet: wait for the next engine frame, not in a busy spin.
      window_.waitForEvents(loop_.secondsToNextFrame());
  }
  return shotFailed_ ? 1 : 0;
}

bool DesktopLoop::quitting() const {
  return limits_.quitAfterFrames && engine_.frame() - firstFrame_ >= *limits_.quitAfterFrames;
}

void DesktopLoop::handle(const WindowEvent& e) {
  using Kind = WindowEvent::Kind;
  using frontend::Event;
  switch (e.kind) {
    case Kind::PointerDown:
      loop_.handle(Event::pointerDown(e.at));
      break;
    case Kind::PointerUp:
      loop_.handle(Event::pointerUp(e.at));
      break;
    case Kind::Key:
      if (e.key == GLFW_KEY_ESCAPE)
        window_.close();
      else if (e.key == GLFW_KEY_F11)
        window_.toggleFullscreen();
      else if (const auto key = playKeyFor(e.key))
        loop_.handle(Event::keyPressed(*key));
      break;
    case Kind::Resized:
      loop_.handle(Event::resize(window_.framebufferSize()));
      break;
    case Kind::Iconified:
      loop_.handle(Event::shown(false));
      break;
    case Kind::Restored:
      loop_.handle(Event::shown(true));
      break;
  }
}

bool DesktopLoop::draw(const view::FrameView& view) {
  renderer_.draw(view);  // into the window's framebuffer, sized from the engine's screen
  // Read before the swap, after which the back buffer's contents are undefined. A failed write
  // lets the run finish and only changes the exit code.
  if (limits_.shotPath && quitting()) {
    std::string error;
    if (!render::writePng(*limits_.shotPath, view.screen, readBackBuffer(view.screen), error)) {
      std::fprintf(stderr, "quarterturn: --shot %s: %s\n", limits_.shotPath->c_str(),
                   error.c_str());
      shotFailed_ = true;
    }
  }
  window_.swapBuffers();
  drawn_ = true;
  return renderer_.complete();  // always, natively
}

}  // namespace quarterturn::desktop
