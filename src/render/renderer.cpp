// Frame order: backdrop, opaque cubes, translucent cubes, sparks, then the screen layer.
#include "render/renderer.h"

#include <GLES3/gl3.h>

#include <cstdio>
#ifdef __EMSCRIPTEN__
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#endif

#include "render/background_pass.h"
#include "render/cube_pass.h"
#include "render/gl_program.h"
#include "render/shader_sources.h"
#include "render/spark_pass.h"
#include "render/ui_pass.h"

namespace quarterturn::render {

struct Renderer::Passes {
  BackgroundPass background;
  CubePass cubes;
  SparkPass sparks;
  UiPass ui;

  // All but the backdrop; one call for both of init()'s ways, so the code is there once.
  [[gnu::noinline]] bool initRest(std::string& error) {
    return cubes.init(error) && sparks.init(error) && ui.init(error);
  }

  void shutdown() {
    background.shutdown();
    cubes.shutdown();
    sparks.shutdown();
    ui.shutdown();
  }
};

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

namespace {

// A browser's first frame shows the backdrop alone, so that it comes without waiting for the
// other programs: they compile after it, or beside it where the browser compiles on threads
// of its own (KHR_parallel_shader_compile: started at once, taken up when done). Natively
// the first frame is drawn whole (shots, tests).
#ifdef __EMSCRIPTEN__
constexpr bool kBackdropFirst = true;
// Asked of the context directly: Emscripten's own call for it weighs half a kilobyte.
EM_JS(int, compilesAhead, (),
      { return GLctx.getExtension('KHR_parallel_shader_compile') ? 1 : 0; });
#else
constexpr bool kBackdropFirst = false;
int compilesAhead() {
  return 0;
}
#endif

}  // namespace

bool Renderer::init(std::string& error) {
  shutdown();
  auto passes = std::make_unique<Passes>();
  bool ok = passes->background.init(error);
  if (ok && kBackdropFirst) {
    pending_ = true;
    ahead_ = compilesAhead();
    if (ahead_)
      GlProgram::startAhead({shaders::kCubesShader, shaders::kCubeIdsShader, shaders::kHaloShader,
                             shaders::kSparksShader, shaders::kUiShader});
  } else if (ok) {
    ok = passes->initRest(error);
  }
  if (!ok) {
    passes->shutdown();
    return false;
  }
  passes_ = std::move(passes);
  return true;
}

void Renderer::finishPasses() {
  pending_ = false;
  std::string error;
  if (passes_->initRest(error)) return;
  // Long after init() said yes: the page keeps its backdrop, and the console says why.
  std::fprintf(stderr, "quarterturn: %s\n", error.c_str());
  broken_ = true;
}

void Renderer::shutdown() {
  GlProgram::dropStarted();
  if (passes_) passes_->shutdown();
  passes_.reset();
  pending_ = broken_ = ahead_ = drawnOnce_ = false;
}

void Renderer::draw(const view::FrameView& frame) {
  stats_ = {};
  if (!passes_) return;
  // After the first frame; where the browser compiles beside us, once that is done.
  if (pending_ && drawnOnce_ && (!ahead_ || GlProgram::startedAreDone())) finishPasses();
  drawnOnce_ = true;
  glViewport(0, 0, frame.screen.x, frame.screen.y);
  glDepthMask(GL_TRUE);
  glClearDepthf(1.0f);
  glClear(GL_DEPTH_BUFFER_BIT);
  passes_->background.draw(frame.screen, dither_, stats_);
  if (pending_ || broken_) {
    glBindVertexArray(0);
    return;
  }
  passes_->cubes.draw(frame, stats_);
  passes_->sparks.draw(frame, stats_);
  passes_->ui.draw(frame, stats_);
  glBindVertexArray(0);
}

void Renderer::drawPieceIds(const view::FrameView& frame) {
  stats_ = {};
  if (!passes_ || pending_ || broken_) return;
  glViewport(0, 0, frame.screen.x, frame.screen.y);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 0);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  passes_->cubes.drawIds(frame, stats_);
  glBindVertexArray(0);
}

Renderer::Stats Renderer::lastStats() const {
  return stats_;
}

}  // namespace quarterturn::render
