// Only who calls whom is the page's own: the browser calls a frame, and a sleeping loop is
// one that asked for no more. Everything a frame does is the shared loop's.
#include "web/web_loop.h"

#include <emscripten/html5.h>

namespace quarterturn::web {
namespace {

EM_BOOL animationFrame(double milliseconds, void* data) {
  frontend::GameLoop& loop = *static_cast<frontend::GameLoop*>(data);
  loop.handle(frontend::Event::time(milliseconds / 1000));
  return loop.idle() ? EM_FALSE : EM_TRUE;
}

}  // namespace

WebLoop::WebLoop(app::Game& game, render::Renderer& renderer, WebSound* sound,
                 frontend::SessionRecorder* recorder)
    // No settings file on the page: until the player chooses, sound is on.
    : renderer_(renderer), loop_(game, *this, {sound, recorder, false, false}) {}

void WebLoop::start() {
  loop_.start();
  askForFrames(loop_.wake());
}

void WebLoop::handle(const frontend::Event& event) {
  askForFrames(loop_.handle(event));
}

void WebLoop::setReducedMotion(bool reduced) {
  loop_.setReducedMotion(reduced);
  askForFrames(loop_.wake());
}

void WebLoop::contextLost() {
  loop_.drawingLost();
  // WebGL ignores calls on a lost context, so this only lets go of the old names.
  renderer_.shutdown();
}

bool WebLoop::contextRestored(std::string& error) {
  const bool ready = renderer_.init(error);
  if (ready) loop_.drawingBack();
  askForFrames(loop_.wake());
  return ready;
}

void WebLoop::askForFrames(bool woke) {
  if (woke) emscripten_request_animation_frame_loop(animationFrame, &loop_);
}

}  // namespace quarterturn::web
