// The platform says what happened; the loop decides what the game does about it. Sleeping
// costs an idle game nothing: no frames run, and the clock restarts on waking, so the time
// asleep is never owed.
#include "frontend/game_loop.h"

#include <utility>

#include "frontend/idle_policy.h"
#include "view/frame_view_builder.h"

namespace quarterturn::frontend {

GameLoop::GameLoop(app::Game& game, Platform& platform, LoopSetup setup)
    : game_(game),
      engine_(game.engine()),
      platform_(platform),
      recorder_(setup.recorder),
      sound_(engine_, game.content().extras, setup.mutedByDefault, setup.sound, setup.buzz),
      keys_(engine_, game.content().extras),
      stepper_(engine_, keys_) {
  stepper_.setAfterFrame([this] { sound_.afterFrame(); });
  tracker_.view().reducedMotion = setup.reducedMotion;
}

void GameLoop::start() {
  if (recorder_) recorder_->begin(0);
  engine_.loadNow(0);          // a fresh start, at the menu
  sound_.mute().afterFrame();  // the switch shows the player's choice from the first picture
}

bool GameLoop::handle(const Event& e) {
  using Kind = Event::Kind;
  switch (e.kind) {
    case Kind::PointerDown:
      press(e.at);
      break;
    case Kind::PointerUp:
      release(e.at);
      break;
    case Kind::Key:
      key(e.key);
      break;
    case Kind::Resize:
      resize(e.size);
      break;
    case Kind::Shown:
      setShown(true);
      break;
    case Kind::Hidden:
      setShown(false);
      return false;  // a hidden game wants no frames
    case Kind::Time:
      frame(e.seconds);
      return false;
  }
  return wake();
}

bool GameLoop::wake() {
  tracker_.wake();  // the frames that follow count afresh before the next sleep
  if (!idle_) return false;
  idle_ = false;
  resumed_ = true;
  return true;
}

void GameLoop::press(glm::vec2 at) {
  if (std::exchange(pointerDown_, true)) return;
  // A keyboard gesture owns the pointer for its three frames; a press then is dropped whole,
  // its release included, so it cannot cut the gesture short.
  pressDropped_ = keys_.busy();
  if (pressDropped_) return;
  engine_.pointerInput().press(at);
  inputPending_ = true;
}

void GameLoop::release(glm::vec2 at) {
  if (!std::exchange(pointerDown_, false) || std::exchange(pressDropped_, false)) return;
  engine_.pointerInput().release(sound_.mute().releasePoint(at));
  inputPending_ = true;
}

void GameLoop::key(PlayKey key) {
  if (key == PlayKey::Mute) {
    sound_.toggleMute();
    needsDrawing_ = true;  // the switch's label, even while the game sleeps
    return;
  }
  // A finger on the screen owns the pointer; a keyboard gesture now would cut into it.
  if (pointerDown_) return;
  keys_.press(key);
  needsDrawing_ = true;  // a new choice shows as a highlight at once
}

void GameLoop::resize(glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) return;  // minimised, or no room on the page
  engine_.setScreenSize(glm::vec2(size));
  if (recorder_) recorder_->resized(glm::vec2(size));
  needsDrawing_ = true;
}

void GameLoop::setShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  if (recorder_) recorder_->hideShow(shown);
  game_.hideShow()(shown);
  if (shown) {
    resumed_ = true;
    needsDrawing_ = true;
  }
}

void GameLoop::setReducedMotion(bool reduced) {
  if (reduced == tracker_.view().reducedMotion) return;
  tracker_.view().reducedMotion = reduced;
  needsDrawing_ = true;
}

void GameLoop::drawingBack() {
  canDraw_ = true;
  needsDrawing_ = true;
}

void GameLoop::frame(double seconds) {
  if (!shown_) {
    idle_ = true;
    return;
  }
  if (std::exchange(idle_, false)) {
    // Woken by something that was no input of the game's (a desktop's other window events).
    tracker_.wake();
    resumed_ = true;
  }
  if (resumed_) {
    // The time asleep, hidden or not yet started is not owed to the game.
    stepper_.resume();
    last_ = seconds;
    resumed_ = false;
  }
  const int frames = stepper_.tick(seconds - last_);
  last_ = seconds;
  // A release that came with its press is taken a frame later: it is still owed a frame.
  if (frames > 0) inputPending_ = engine_.pointerInput().pending();
  tracker_.update(engine_, game_.content().extras, keys_.selectedPiece(), frames, needsDrawing_);
  if (canDraw_ && (needsDrawing_ || tracker_.view().fingerprint != drawnFingerprint_)) draw();
  idle_ = mayIdle();
}

bool GameLoop::mayIdle() const {
  LoopState s;
  s.hidden = !shown_;
  s.sceneBusy = view::sceneIsBusy(engine_, tracker_.view());
  // Drawing owed while the context is lost does not count: the loop sleeps once what it shows
  // is current, and a restored context wakes it.
  s.viewChanged = tracker_.lastChanged() || tracker_.view().fingerprint != drawnFingerprint_ ||
                  (needsDrawing_ && canDraw_);
  s.gesturePending = keys_.busy();
  s.pointerHeld = pointerDown_;
  // A quick tap arrives whole between two frames, press and release: only a frame makes it
  // count.
  s.inputPending = inputPending_;
  s.quietFrames = tracker_.quietFrames();
  return frontend::mayIdle(s);
}

void GameLoop::redraw() {
  if (canDraw_ && shown_) draw();
}

void GameLoop::draw() {
  const bool whole = platform_.draw(tracker_.view());
  drawnFingerprint_ = tracker_.view().fingerprint;
  needsDrawing_ = !whole;
}

}  // namespace quarterturn::frontend
