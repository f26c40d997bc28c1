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
  struct Program {
    GlProgram program;
    GLint view = -1, projection = -1;
    bool build(const char* name, const char* source, std::string& error);
  };

  // The faces that show, in vertex-stream order: opaque ones, then translucent ones.
  struct Faces {
    std::size_t opaque = 0, translucent = 0, halo = 0;  // halo quads follow the faces
    CubeBatch cubes;
  };
  Faces upload(const view::FrameView& frame);
  void use(const Program& program, const view::FrameView& frame);
  void useShaded(const view::FrameView& frame);

  Program shaded_, ids_, halo_;
  GLint pulse_ = -1, beat_ = -1, glint_ = -1, haloPulse_ = -1, haloBeat_ = -1, haloReach_ = -1;
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
  std::vector<CubeInstance> instances_;
  std::vector<PieceVertex> staging_;
  OverflowWarning overflow_{"cubes"};
};

}  // namespace quarterturn::render
