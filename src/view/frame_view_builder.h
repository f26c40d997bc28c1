// Fills a frame view from the engine's live scene after a frame: what the renderer draws
// and what a tap hits come from the same camera matrices and the same screen layout.
#pragma once

#include "engine/engine.h"
#include "engine/scene_file/scene_extras.h"
#include "host/object.h"
#include "view/frame_view.h"
#include "view/hint_arrow.h"

namespace quarterturn::view {

// `highlight` is the piece to show as selected (none for no highlight). The view's vectors
// keep their capacity between calls, so a steady frame allocates nothing.
void buildFrameView(engine::Engine& engine, engine::SceneExtras& extras,
                    const host::Object& highlight, FrameView& out);
// The same with a hint showing: its piece marked as hinted, and its arrow drawn beside the
// piece, facing the camera and pointing the way of the swipe, wherever there is room on this
// screen (the arrow is left out where there is none).
void buildFrameView(engine::Engine& engine, engine::SceneExtras& extras,
                    const host::Object& highlight, const HintArrow& hint, FrameView& out);

// True while something is still changing on its own: a routine or delayed call is pending,
// an animation is playing, or a burst is on screen. A front end may sleep when this is false
// and no input comes.
bool sceneIsBusy(engine::Engine& engine, const FrameView& lastView);

}  // namespace quarterturn::view
