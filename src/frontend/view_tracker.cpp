// Only frames that ran can change the picture, so without them the view is kept as it is.
#include "frontend/view_tracker.h"

#include "frontend/rig_pieces.h"
#include "view/frame_view_builder.h"

namespace quarterturn::frontend {

void ViewTracker::update(engine::Engine& engine, engine::SceneExtras& extras,
                         const host::Object& selected, int frames, bool force) {
  if (frames <= 0 && !force) return;
  const std::uint64_t before = view_.fingerprint;
  view::buildFrameView(engine, extras, selected, shownHint(), view_);
  lastChanged_ = view_.fingerprint != before;
  quietFrames_ = lastChanged_ ? 0 : quietFrames_ + frames;
}

}  // namespace quarterturn::frontend
