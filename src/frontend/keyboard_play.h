// Keyboard play through the same path as a finger: synthetic taps and swipes on screen.
#pragma once

#include "engine/engine.h"
#include "engine/scene_file/scene_extras.h"
#include "engine/ui_button.h"
#include "frontend/synthetic_pointer.h"
#include "host/object.h"

namespace quarterturn::frontend {

// What a front end's keys mean to the game; each front end maps its own key codes to these.
// MainButton is the screen's main action (PLAY, NEXT, SKIP, a panel's first button); Undo
// and Hint press those side buttons of a level. Mute is the sound switch's, which the loop
// flips itself (frontend/game_loop.h): it is no gesture.
enum class PlayKey {
  NextPiece,
  Piece1,
  Piece2,
  Piece3,
  Piece4,
  Left,
  Right,
  Up,
  Down,
  MainButton,
  Undo,
  Hint,
  Mute
};

class KeyboardPlay {
 public:
  // As far as autoplay swipes, in layout pixels (the 720 x 1280 design screen), so a swipe
  // covers the same share of the piece on any screen; well past the rig's thresholds.
  static constexpr float kSwipeLength = 150;
  // Press, two frames held, release: the gesture autoplay makes.
  static constexpr int kSwipeHeldFrames = 2;

  KeyboardPlay(engine::Engine& engine, engine::SceneExtras& extras);

  // Acts on a key press; false when it did nothing. Swipes and buttons are refused
  // while a synthetic gesture is under way: it lasts three frames, far shorter than a key
  // press, so a key that arrives meanwhile is a bounce or a repeat, not a wish to queue.
  bool press(PlayKey key);

  // Call just before every engine frame.
  void beforeFrame();
  bool busy() const { return pointer_.busy(); }

  // The piece to highlight and to turn: the one chosen with the keys, else the one the
  // player last tapped. A real tap drops the keys' choice, so the highlight always shows
  // what the next swipe turns.
  host::Object selectedPiece() const;

 private:
  bool choose(int index);
  bool cycle();
  bool swipe(glm::vec2 direction);
  // A tap at the button's centre, so the engine's own hit test decides what it presses.
  bool pressButton(const engine::UiButton* button);

  engine::Engine& engine_;
  engine::SceneExtras& extras_;
  SyntheticPointer pointer_;
  host::Object chosen_;
  bool pressedLastFrame_ = false;
};

}  // namespace quarterturn::frontend
