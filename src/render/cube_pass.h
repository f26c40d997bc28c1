// Draws every piece's cubes: opaque ones, then translucent ones over them; or, for tests, each
// piece flat in its id colour.
#pragma once

#include <string>
#include <vector>

#include "render/cube_instances.h"
#include "render/draw_stats.h"
#include "render/gl_program.h"
#include "render/overflow_warning.h"
#include "view/frame_view.h"

namespace quarterturn::render {

class CubePass {
 public:
  static constexpr std::size_t kCapacity = 512;

  bool init(std::string& error);
  void shutdown();
  void draw(const view::FrameView& frame, DrawStats& stats);
  void drawIds(const view::FrameView& frame, DrawStats& stats);

 private:
  CubeBatch upload(const view::FrameView& frame, bool idPass);
  // Instance attributes start at instance `first`; the VAO must be bound.
  void pointInstances(std::size_t first);
  void drawRange(std::size_t first, std::size_t count, DrawStats& stats);

  GlProgram program_;
  GLuint vao_ = 0, mesh_ = 0, indices_ = 0, instances_ = 0;
  GLint view_ = -1, projection_ = -1, pulse_ = -1, idPass_ = -1;
  std::vector<CubeInstance> staging_;
  OverflowWarning overflow_{"cubes"};
};

}  // namespace quarterturn::render
