// The page's side of the front-end contract (frontend/platform.h): the browser's animation
// frames drive the shared loop, the canvas's renderer draws what it shows.
#pragma once

#include <string>

#include "app/game.h"
#include "frontend/game_loop.h"
#include "frontend/session_recorder.h"
#include "render/renderer.h"
#include "web/web_sound.h"

namespace quarterturn::web {

// The browser owns the loop: it calls an animation frame, and the page asks for the next
// one until the game may idle. A page left at the menu asks for none, so it costs no
// battery; input asks again.
class WebLoop final : public frontend::Platform {
 public:
  // `sound` and `recorder` may be null: a page with no sound, a session not recorded.
  WebLoop(app::Game& game, render::Renderer& renderer, WebSound* sound = nullptr,
          frontend::SessionRecorder* recorder = nullptr);

  // The session begins at the menu; the canvas must have its size by now.
  void start();
  // A game started in another's place takes over the animation frames asked for.
  ~WebLoop();

  // What the page saw; animation frames are asked for again when it wakes the game.
  void handle(const frontend::Event& event);
  // Something changed outside the loop (the page showed or hid a thing): frames again.
  void wake() { askForFrames(loop_.wake()); }
  void setReducedMotion(bool reduced);
  void contextLost();
  // Rebuilds the renderer in the restored context; false, with the reason, when it cannot.
  bool contextRestored(std::string& error);

  bool draw(const view::FrameView& view) override {
    lastDrawn_ = &view;
    renderer_.draw(view);
    return renderer_.complete();
  }
  // The frame last drawn, for the page's test hook; null before the first.
  const view::FrameView* lastDrawn() const { return lastDrawn_; }

  const frontend::GameLoop& loop() const { return loop_; }
  bool running() const { return !loop_.idle(); }

 private:
  void askForFrames(bool woke);

  render::Renderer& renderer_;
  frontend::GameLoop loop_;
  const view::FrameView* lastDrawn_ = nullptr;
};

}  // namespace quarterturn::web
