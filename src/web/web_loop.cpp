// Only who calls whom is the page's own: the browser calls a frame, and a sleeping loop is
// one that asked for no more. Everything a frame does is the shared loop's.
#include "web/web_loop.h"

#include <emscripten/html5.h>

namespace quarterturn::web {
namespace {

// The page's loop, and whether the browser is calling animationFrame. The page may start a new
// game in place of one whose frames are still coming (saves read late): the frames go to the
// new loop, and only one run of them is asked for.
frontend::GameLoop* current = nullptr;
bool framesAsked = false;

EM_BOOL animationFrame(double milliseconds, void*) {
  if (current) current->handle(frontend::Event::time(milliseconds / 1000));
  framesAsked = current && !current->idle();
  return framesAsked ? EM_TRUE : EM_FALSE;
}

}  // namespace

WebLoop::WebLoop(app::Game& game, render::Renderer& renderer, WebSound* sound,
                 frontend::SessionRecorder* recorder)
    // No settings file on the page: until the player chooses, sound is on.
    : renderer_(renderer), loop_(game, *this, {sound, recorder, false, false, sound}) {
  current = &loop_;
}

WebLoop::~WebLoop() {
  if (current == &loop_) current = nullptr;
}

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
  if (!woke || framesAsked) return;
  framesAsked = true;
  emscripten_request_animation_frame_loop(animationFrame, nullptr);
}

}  // namespace quarterturn::web
