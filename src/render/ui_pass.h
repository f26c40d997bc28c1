// Draws the screen elements over the scene: panels, buttons and text in their given order.
#pragma once

#include <string>
#include <vector>

#include "render/draw_stats.h"
#include "render/gl_program.h"
#include "render/overflow_warning.h"
#include "render/ui_instances.h"
#include "view/frame_view.h"

namespace quarterturn::render {

class UiPass {
 public:
  static constexpr UiCapacity kCapacity{256, 4096};

  bool init(std::string& error);
  void shutdown();
  void draw(const view::FrameView& frame, DrawStats& stats);

 private:
  GlProgram program_;
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0, atlas_ = 0;
  GLint screen_ = -1, sampler_ = -1, onEdge_ = -1, unitsPerPixel_ = -1;
  std::vector<UiInstance> elements_;
  std::vector<UiInstance> staging_;  // each element four times, one per corner
  std::vector<GlyphQuad> glyphs_;
  OverflowWarning rectOverflow_{"panels and buttons"};
  OverflowWarning glyphOverflow_{"glyphs"};
};

}  // namespace quarterturn::render
