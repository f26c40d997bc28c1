// Frame order: backdrop, opaque cubes, translucent cubes, sparks, then the screen layer.
#include "render/renderer.h"

#include <GLES3/gl3.h>

#include "render/background_pass.h"
#include "render/cube_pass.h"
#include "render/spark_pass.h"
#include "render/ui_pass.h"

namespace quarterturn::render {

struct Renderer::Passes {
  BackgroundPass background;
  CubePass cubes;
  SparkPass sparks;
  UiPass ui;

  void shutdown() {
    background.shutdown();
    cubes.shutdown();
    sparks.shutdown();
    ui.shutdown();
  }
};

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

bool Renderer::init(std::string& error) {
  shutdown();
  auto passes = std::make_unique<Passes>();
  const bool ok = passes->background.init(error) && passes->cubes.init(error) &&
                  passes->sparks.init(error) && passes->ui.init(error);
  if (!ok) {
    passes->shutdown();
    return false;
  }
  passes_ = std::move(passes);
  return true;
}

void Renderer::shutdown() {
  if (passes_) passes_->shutdown();
  passes_.reset();
}

void Renderer::draw(const view::FrameView& frame) {
  stats_ = {};
  if (!passes_) return;
  glViewport(0, 0, frame.screen.x, frame.screen.y);
  glDepthMask(GL_TRUE);
  glClearDepthf(1.0f);
  glClear(GL_DEPTH_BUFFER_BIT);
  passes_->background.draw(frame.screen, dither_, stats_);
  passes_->cubes.draw(frame, stats_);
  passes_->sparks.draw(frame, stats_);
  passes_->ui.draw(frame, stats_);
  glBindVertexArray(0);
}

void Renderer::drawPieceIds(const view::FrameView& frame) {
  stats_ = {};
  if (!passes_) return;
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
