// The front-end contract: what a platform file (the desktop window, src/desktop/; the web
// page, src/web/) owes the shared loop (frontend/game_loop.h), and what the loop does for it.
//
// A platform file owns what differs from one system to the next:
//   - the window or canvas and its GL ES 3 context; it readies the render::Renderer before
//     the loop starts, and again after a lost context (GameLoop::drawingLost, drawingBack);
//   - the sound output (a CueOutput, or none) and the storage (the engine's file calls, chosen
//     by the build: the disk, or the page's own store);
//   - the app::Game, made on that storage, and the loop made on the game;
//   - translating what its system reports into Events, handed to the loop as they come:
//     one pointer (a second finger is the platform's to ignore) in drawable pixels from the
//     bottom left, its key codes as PlayKeys, its drawable's size, hidden and shown;
//   - a Time event whenever the display can take a new picture, with its own clock;
//   - drawing: Platform::draw, when the loop asks, puts the frame view on screen;
//   - its own keys and controls that are no part of the game (quit, full screen).
// Its first events are a Resize with the drawable's size, then GameLoop::start().
//
// The loop owns what every windowed front end owes each frame: the fixed time step, keyboard
// play, the sound switch and the sound cues, the session recorder, the frame view and when
// it is drawn, and the rule for sleeping. After a Time event, GameLoop::idle() says whether
// the platform may stop sending Time until its next input (a desktop waits in the window
// system, a page asks for no more animation frames); input that wakes the loop says so.
#pragma once

#include <glm/vec2.hpp>

#include "frontend/keyboard_play.h"
#include "view/frame_view.h"

namespace quarterturn::frontend {

// One thing the platform saw, in the game's terms.
struct Event {
  enum class Kind {
    PointerDown,  // the finger or primary button went down at `at`
    PointerUp,    // it came up at `at` (where it was last seen, when the system took it)
    Key,          // `key` was pressed; repeats are the platform's to leave out
    Resize,       // the drawable is now `size` pixels; an empty one keeps the last layout
    Shown,        // the window or page is on screen again
    Hidden,       // minimised or a hidden page: the game pauses and its time is not owed
    Time,         // the display can take a new picture; `seconds` on the platform's clock
  };

  static Event pointerDown(glm::vec2 at) { return {Kind::PointerDown, at}; }
  static Event pointerUp(glm::vec2 at) { return {Kind::PointerUp, at}; }
  static Event keyPressed(PlayKey key) { return {Kind::Key, {}, key}; }
  static Event resize(glm::ivec2 size) { return {Kind::Resize, {}, {}, size}; }
  static Event shown(bool shown) { return {shown ? Kind::Shown : Kind::Hidden}; }
  static Event time(double seconds) { return {Kind::Time, {}, {}, {}, seconds}; }

  Kind kind;
  glm::vec2 at{0};     // pointer events: drawable pixels, origin bottom left
  PlayKey key{};       // Key
  glm::ivec2 size{0};  // Resize
  double seconds = 0;  // Time
};

// What the loop asks of the platform.
class Platform {
 public:
  virtual ~Platform() = default;
  // Draws `view` (render::Renderer::draw) into the window or canvas and puts it on screen.
  // False when only part of it could be drawn yet (the page's programs still compiling): the
  // loop then draws again in the next frame, changed or not.
  virtual bool draw(const view::FrameView& view) = 0;
};

}  // namespace quarterturn::frontend
