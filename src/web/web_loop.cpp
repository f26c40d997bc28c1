// Mirrors the desktop's loop through the shared front-end pieces; only who calls whom differs:
// here the browser calls a frame, and a sleeping loop is one that asked for no more.
#include "web/web_loop.h"

#include "frontend/idle_policy.h"
#include "frontend/rig_pieces.h"
#include "view/frame_view_builder.h"

namespace quarterturn::web {

WebLoop::WebLoop(sim::Game& game, render::Renderer& renderer, WebSound* sound,
                 frontend::SessionRecorder* recorder)
    : game_(game),
      engine_(game.engine()),
      renderer_(renderer),
      recorder_(recorder),
      // No settings file on the page: until the player chooses, sound is on.
      sound_(engine_, game.content().extras, false, sound),
      keys_(engine_, game.content().extras),
      stepper_(engine_, keys_) {
  stepper_.setAfterFrame([this] { afterFrame(); });
}

void WebLoop::start() {
  if (recorder_) recorder_->begin(0);
  engine_.loadNow(0);          // a fresh start, at the menu
  sound_.mute().afterFrame();  // the switch shows the player's choice from the first picture
}

void WebLoop::afterFrame() {
  sound_.afterFrame();
}

void WebLoop::toggleMute() {
  sound_.toggleMute();
  needsDrawing_ = true;  // the switch's label, even while the game sleeps
}

void WebLoop::setReducedMotion(bool reduced) {
  if (reduced == tracker_.view().reducedMotion) return;
  tracker_.view().reducedMotion = reduced;
  needsDrawing_ = true;
}

bool WebLoop::frame(double nowSeconds) {
  if (!shown_) return running_ = false;
  if (resumed_) {
    // The time asleep, hidden or not yet started is not owed to the game.
    stepper_.resume();
    last_ = nowSeconds;
    resumed_ = false;
  }
  const int frames = stepper_.tick(nowSeconds - last_);
  last_ = nowSeconds;
  // A release that came with its press is taken a frame later: it is still owed a frame.
  if (frames > 0) inputPending_ = engine_.pointerInput().pending();
  tracker_.update(engine_, game_.content().extras, keys_.selectedPiece(), frames, needsDrawing_);
  if (!contextLost_ && (needsDrawing_ || tracker_.view().fingerprint != drawnFingerprint_)) draw();
  if (mayIdle()) return running_ = false;
  return running_ = true;
}

bool WebLoop::wake() {
  if (running_) return false;
  running_ = true;
  resumed_ = true;
  tracker_.wake();
  return true;
}

bool WebLoop::mayIdle() const {
  frontend::LoopState s;
  s.hidden = !shown_;
  s.sceneBusy = view::sceneIsBusy(engine_, tracker_.view());
  // Lost drawing still counts as owed: the loop sleeps only once what it shows is current.
  s.viewChanged = tracker_.lastChanged() || tracker_.view().fingerprint != drawnFingerprint_ ||
                  (needsDrawing_ && !contextLost_);
  s.gesturePending = keys_.busy();
  s.pointerHeld = held_;
  // A quick tap arrives whole between two frames; only a frame makes it count.
  s.inputPending = inputPending_;
  s.quietFrames = tracker_.quietFrames();
  return frontend::mayIdle(s);
}

void WebLoop::press(glm::vec2 at) {
  // A keyboard gesture owns the pointer for its three frames; a touch then is dropped whole.
  if (keys_.busy()) return;
  engine_.pointerInput().press(at);
  held_ = inputPending_ = true;
  tracker_.wake();
}

void WebLoop::release(glm::vec2 at) {
  if (!held_) return;
  engine_.pointerInput().release(sound_.mute().releasePoint(at));
  held_ = false;
  inputPending_ = true;
  tracker_.wake();
}

void WebLoop::key(frontend::PlayKey key) {
  if (held_) return;
  keys_.press(key);
  needsDrawing_ = true;  // a new choice shows as a highlight at once
  tracker_.wake();
}

void WebLoop::resize(glm::ivec2 pixels) {
  if (pixels.x <= 0 || pixels.y <= 0) return;  // no room on the page: keep the last layout
  engine_.setScreenSize(glm::vec2(pixels));
  if (recorder_) recorder_->resized(glm::vec2(pixels));
  needsDrawing_ = true;
}

void WebLoop::setShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  if (recorder_) recorder_->hideShow(shown);
  game_.hideShow()(shown);
  if (shown) {
    resumed_ = true;
    needsDrawing_ = true;
  }
}

void WebLoop::contextLost() {
  contextLost_ = true;
  // WebGL ignores calls on a lost context, so this only lets go of the old names.
  renderer_.shutdown();
}

bool WebLoop::contextRestored(std::string& error) {
  if (!renderer_.init(error)) return false;
  contextLost_ = false;
  needsDrawing_ = true;
  return true;
}

void WebLoop::draw() {
  renderer_.draw(tracker_.view());
  drawnFingerprint_ = tracker_.view().fingerprint;
  needsDrawing_ = false;
}

}  // namespace quarterturn::web
