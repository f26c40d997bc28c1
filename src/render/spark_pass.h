// Draws the win bursts' confetti and glints over the pieces.
#pragma once

#include <string>
#include <vector>

#include "render/draw_stats.h"
#include "render/gl_program.h"
#include "render/overflow_warning.h"
#include "render/sparks.h"
#include "view/frame_view.h"

namespace quarterturn::render {

class SparkPass {
 public:
  static constexpr std::size_t kBurstCapacity = 16;
  static constexpr std::size_t kCapacity = kBurstCapacity * kSparksPerBurst;

  bool init(std::string& error);
  void shutdown();
  void draw(const view::FrameView& frame, DrawStats& stats);

 private:
  GlProgram program_;
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
  GLint view_ = -1, projection_ = -1;
  std::vector<SparkInstance> sparks_;
  std::vector<SparkInstance> staging_;  // each spark four times, one per corner
  OverflowWarning overflow_{"bursts"};
};

}  // namespace quarterturn::render
