// The frame view a windowed loop draws from: rebuilt after the engine frames that ran, with
// how long the picture has stayed still, which the idle rule asks for.
#pragma once

#include "engine/engine.h"
#include "engine/scene_file/scene_extras.h"
#include "host/object.h"
#include "view/frame_view.h"

namespace quarterturn::frontend {

class ViewTracker {
 public:
  // Rebuilds the view when `frames` engine frames ran or `force` asks for it, highlighting
  // `selected` and the hinted piece.
  void update(engine::Engine& engine, engine::SceneExtras& extras, const host::Object& selected,
              int frames, bool force);
  // A sleep ends: the frames that follow count afresh before the next one.
  void wake() { quietFrames_ = 0; }

  view::FrameView& view() { return view_; }
  const view::FrameView& view() const { return view_; }
  bool lastChanged() const { return lastChanged_; }
  int quietFrames() const { return quietFrames_; }

 private:
  view::FrameView view_;
  bool lastChanged_ = true;
  int quietFrames_ = 0;  // engine frames since the view last changed
};

}  // namespace quarterturn::frontend
