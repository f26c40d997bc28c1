// The backdrop needs no vertex data: the shader makes its triangle from gl_VertexID.
#include "render/background_pass.h"

#include "render/gl_util.h"
#include "render/shader_sources.h"

namespace quarterturn::render {

// Sets up one program and an attribute-free vertex array, which draw then reuses each time, so
// init must succeed first.
bool BackgroundPass::init(std::string& error) {
  if (!program_.build("background", shaders::kBackgroundShader, error)) return false;
  screen_ = program_.uniform("uScreen");
  dither_ = program_.uniform("uDither");
  // A core profile refuses to draw with no vertex array bound, even when no attribute is read.
  glGenVertexArrays(1, &vao_);
  return true;
}

void BackgroundPass::shutdown() {
  program_.destroy();
  deleteVertexArray(vao_);
}

void BackgroundPass::draw(glm::ivec2 screen, bool dither, DrawStats& stats) {
  glDisable(GL_DEPTH_TEST);
  // Stays off on return: later passes, and any depth clear, must turn it on again, as
  // CubePass::upload does.
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glUseProgram(program_.id());
  glUniform2f(screen_, static_cast<float>(screen.x), static_cast<float>(screen.y));
  glUniform1f(dither_, dither ? 1.0f : 0.0f);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  stats.add(1);
}

}  // namespace quarterturn::render
