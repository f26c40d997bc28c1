// Draws the backdrop gradient behind everything.
#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "render/draw_stats.h"
#include "render/gl_program.h"

namespace quarterturn::render {

// Holds the backdrop's GL objects from init until shutdown, which must run while the GL context is
// still current.
class BackgroundPass {
 public:
  bool init(std::string& error);
  void shutdown();
  void draw(glm::ivec2 screen, bool dither, DrawStats& stats);

 private:
  GlProgram program_;
  GLuint vao_ = 0;
  // Until init, -1: glUniform calls silently ignore that location.
  GLint screen_ = -1;
  GLint dither_ = -1;
};

}  // namespace quarterturn::render
