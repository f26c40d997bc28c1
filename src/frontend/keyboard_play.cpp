// Keys never call the rig's moves directly: a swipe made through the pointer is judged,
// selected and locked exactly as a finger's would be.
#include "frontend/keyboard_play.h"

#include <algorithm>

#include "engine/screen_layout.h"
#include "frontend/main_button.h"
#include "frontend/rig_pieces.h"

namespace quarterturn::frontend {

KeyboardPlay::KeyboardPlay(engine::Engine& engine, engine::SceneExtras& extras)
    : engine_(engine), extras_(extras), pointer_(engine.pointerInput()) {}

// Choosing a piece works even during a gesture; only swipe and pressButton check busy(), since
// they alone need the pointer.
bool KeyboardPlay::press(PlayKey key) {
  switch (key) {
    case PlayKey::NextPiece:
      return cycle();
    case PlayKey::Piece1:
      return choose(0);
    case PlayKey::Piece2:
      return choose(1);
    case PlayKey::Piece3:
      return choose(2);
    case PlayKey::Piece4:
      return choose(3);
    case PlayKey::Left:
      return swipe({-1, 0});
    case PlayKey::Right:
      return swipe({1, 0});
    // Screen y grows from the bottom left, so Up is positive.
    case PlayKey::Up:
      return swipe({0, 1});
    case PlayKey::Down:
      return swipe({0, -1});
    case PlayKey::MainButton:
      return pressButton(findMainButton(engine_, extras_));
    case PlayKey::Undo:
      return pressButton(findNamedButton(engine_, extras_, kUndoButton));
    case PlayKey::Hint:
      return pressButton(findNamedButton(engine_, extras_, kHintButton));
    case PlayKey::Mute:
      return false;  // no gesture: the loop's own switch
  }
  return false;
}

void KeyboardPlay::beforeFrame() {
  // The frame just run saw a press we did not make: the player tapped.
  if (engine_.pointer().wentDown(0) && !pressedLastFrame_) chosen_ = {};
  // Stored after the test above, which needs the value from the frame already run; the other way
  // round, a gesture's own press would pass for a player's tap and clear chosen_.
  pressedLastFrame_ = pointer_.beforeFrame();
}

host::Object KeyboardPlay::selectedPiece() const {
  return chosen_ ? chosen_ : tappedPiece();
}

bool KeyboardPlay::choose(int index) {
  const std::vector<host::Object> pieces = rigPieces();
  // With three pieces, Piece4 arrives as index 3 and is refused, leaving the earlier choice as it
  // was.
  if (index >= static_cast<int>(pieces.size())) return false;
  chosen_ = pieces[static_cast<std::size_t>(index)];
  return true;
}

bool KeyboardPlay::cycle() {
  const std::vector<host::Object> pieces = rigPieces();
  if (pieces.empty()) return false;
  // The step starts from a tapped piece too, not just a chosen one. With pieces A, B and C, B
  // leads to C, C wraps to A, and no selection starts at A.
  const auto at = std::find(pieces.begin(), pieces.end(), selectedPiece());
  chosen_ = at == pieces.end() || at + 1 == pieces.end() ? pieces.front() : *(at + 1);
  return true;
}

bool KeyboardPlay::swipe(glm::vec2 direction) {
  if (busy()) return false;
  host::Object piece = selectedPiece();
  // An arrow key needs no choice beforehand: the front piece is taken and kept in chosen_, so
  // later swipes turn the same one.
  if (!piece) {
    const std::vector<host::Object> pieces = rigPieces();
    if (pieces.empty()) return false;
    piece = chosen_ = pieces.front();
  }
  const host::Camera* camera = engine_.scenes().mainCamera();
  if (!camera) return false;
  const glm::vec2 from = camera->worldToScreenPoint(piece->position());
  // At a uiScale of 2 the 150 layout pixels become 300 screen pixels.
  const auto length = static_cast<float>(kSwipeLength * engine::uiScale(engine_.screenSize()));
  pointer_.gesture(from, from + direction * length, kSwipeHeldFrames);
  return true;
}

bool KeyboardPlay::pressButton(const engine::UiButton* button) {
  if (busy() || !button) return false;
  const glm::vec2 at = button->centre(engine_.screenSize());
  pointer_.gesture(at, at, 1);
  return true;
}

}  // namespace quarterturn::frontend
