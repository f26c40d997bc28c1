// The loop sleeps in the window system when nothing moves and nobody plays, and wakes for
// input only: an idle game costs no CPU, and the clock is reset so the sleep is not owed.
#include "desktop/desktop_loop.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "desktop/key_map.h"
#include "frontend/idle_policy.h"
#include "frontend/rig_pieces.h"
#include "render/png.h"
#include "view/frame_view_builder.h"

namespace quarterturn::desktop {
namespace {

std::vector<std::uint8_t> readBackBuffer(glm::ivec2 size) {
  const auto w = static_cast<std::size_t>(size.x), h = static_cast<std::size_t>(size.y);
  std::vector<std::uint8_t> bottomUp(w * h * 4), topDown(w * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  for (std::size_t row = 0; row < h; ++row)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((h - 1 - row) * w * 4), w * 4,
                topDown.begin() + static_cast<std::ptrdiff_t>(row * w * 4));
  return topDown;
}

}  // namespace

DesktopLoop::DesktopLoop(sim::Game& game, Window& window, render::Renderer& renderer,
                         frontend::SessionRecorder* recorder, AlsaSound* sound,
                         DesktopSettings settings)
    : game_(game),
      engine_(game.engine()),
      window_(window),
      renderer_(renderer),
      recorder_(recorder),
      settings_(settings),
      sound_(engine_, game.content().extras, settings_.mute, sound),
      keys_(engine_, game.content().extras),
      stepper_(engine_, keys_) {
  stepper_.setAfterFrame([this] { afterFrame(); });
  tracker_.view().reducedMotion = settings_.reduceMotion;
}

void DesktopLoop::afterFrame() {
  sound_.afterFrame();
}

void DesktopLoop::toggleMute() {
  sound_.toggleMute();
  needsDrawing_ = true;  // the switch's label, even while the game sleeps
}

int DesktopLoop::run(const LoopLimits& limits) {
  fitScreen();
  if (recorder_) recorder_->begin(0);
  engine_.loadNow(0);          // a fresh start, at the menu
  sound_.mute().afterFrame();  // the switch shows the player's choice from the first picture
  const long firstFrame = engine_.frame();
  double last = glfwGetTime();
  while (!window_.shouldClose()) {
    window_.poll();
    window_.takeEvents(events_);
    for (const WindowEvent& e : events_) handle(e);

    const double now = glfwGetTime();
    const int frames = window_.iconified() ? 0 : stepper_.tick(now - last);
    last = now;
    // A release that came with its press is taken a frame later: it is still owed a frame.
    if (frames > 0) inputPending_ = engine_.pointerInput().pending();
    tracker_.update(engine_, game_.content().extras, keys_.selectedPiece(), frames, needsDrawing_);

    const bool done =
        limits.quitAfterFrames && engine_.frame() - firstFrame >= *limits.quitAfterFrames;
    const bool drawn = !window_.iconified() &&
                       (needsDrawing_ || tracker_.view().fingerprint != drawnFingerprint_ || done);
    if (drawn) draw(done ? limits.shotPath : std::nullopt);
    if (done) window_.close();
    if (window_.shouldClose()) break;

    if (!limits.quitAfterFrames && mayIdle()) {
      window_.waitForEvents();
      tracker_.wake();
      stepper_.resume();
      last = glfwGetTime();
    } else if (!drawn) {
      // Nothing to show yet: wait for the next engine frame, not in a busy spin.
      window_.waitForEvents(stepper_.secondsToNextFrame());
    }
  }
  return shotFailed_ ? 1 : 0;
}

bool DesktopLoop::mayIdle() const {
  frontend::LoopState s;
  s.hidden = window_.iconified();
  s.sceneBusy = view::sceneIsBusy(engine_, tracker_.view());
  s.viewChanged = tracker_.lastChanged() || tracker_.view().fingerprint != drawnFingerprint_;
  s.gesturePending = keys_.busy();
  s.pointerHeld = window_.pointerHeld();
  // A quick click arrives whole while the loop sleeps: press and release are both in before
  // any frame has run, and only a frame makes them count.
  s.inputPending = inputPending_;
  s.quietFrames = tracker_.quietFrames();
  return frontend::mayIdle(s);
}

void DesktopLoop::handle(const WindowEvent& e) {
  using Kind = WindowEvent::Kind;
  switch (e.kind) {
    case Kind::PointerDown:
      // A keyboard gesture owns the pointer for its three frames; a click then is dropped
      // whole, release included, so it cannot cut the gesture short.
      mouseDropped_ = keys_.busy();
      if (!mouseDropped_) {
        engine_.pointerInput().press(e.at);
        inputPending_ = true;
      }
      break;
    case Kind::PointerUp:
      if (!std::exchange(mouseDropped_, false)) {
        engine_.pointerInput().release(sound_.mute().releasePoint(e.at));
        inputPending_ = true;
      }
      break;
    case Kind::Key:
      if (e.key == GLFW_KEY_ESCAPE) {
        window_.close();
      } else if (e.key == GLFW_KEY_F11) {
        window_.toggleFullscreen();
      } else if (e.key == GLFW_KEY_M) {
        toggleMute();
      } else if (const auto key = playKeyFor(e.key); key && !window_.pointerHeld()) {
        keys_.press(*key);
        needsDrawing_ = true;  // a new choice shows as a highlight at once
      }
      break;
    case Kind::Resized:
      fitScreen();
      break;
    case Kind::Iconified:
      if (recorder_) recorder_->hideShow(false);
      game_.hideShow()(false);
      break;
    case Kind::Restored:
      if (recorder_) recorder_->hideShow(true);
      game_.hideShow()(true);
      stepper_.resume();
      needsDrawing_ = true;
      break;
  }
}

void DesktopLoop::fitScreen() {
  const glm::ivec2 size = window_.framebufferSize();
  if (size.x <= 0 || size.y <= 0) return;  // minimised: keep the last layout
  engine_.setScreenSize(glm::vec2(size));
  if (recorder_) recorder_->resized(glm::vec2(size));
  needsDrawing_ = true;
}

void DesktopLoop::draw(const std::optional<std::string>& shotPath) {
  renderer_.draw(tracker_.view());  // into the window's framebuffer, sized from the engine's screen
  const glm::ivec2 size = tracker_.view().screen;
  if (shotPath) {
    std::string error;
    if (!render::writePng(*shotPath, size, readBackBuffer(size), error)) {
      std::fprintf(stderr, "quarterturn: --shot %s: %s\n", shotPath->c_str(), error.c_str());
      shotFailed_ = true;
    }
  }
  window_.swapBuffers();
  drawnFingerprint_ = tracker_.view().fingerprint;
  needsDrawing_ = false;
}

}  // namespace quarterturn::desktop
