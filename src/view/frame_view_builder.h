// Fills a frame view from the engine's live scene after a frame: what the renderer draws
// and what a tap hits come from the same camera matrices and the same screen layout.
#pragma once

#include "engine/engine.h"
#include "engine/scene_file/scene_extras.h"
#include "host/object.h"
#include "view/frame_view.h"

namespace quarterturn::view {

// `highlight` is the piece to show as selected (none for no highlight). The view's vectors
// keep their capacity between calls, so a steady frame allocates nothing.
void buildFrameView(engine::Engine& engine, engine::SceneExtras& extras,
                    const host::Object& highlight, FrameView& out);
// The same with a second piece shown highlighted too, such as the one a hint points at.
void buildFrameView(engine::Engine& engine, engine::SceneExtras& extras,
                    const host::Object& highlight, const host::Object& alsoHighlight,
                    FrameView& out);

// True while something is still changing on its own: a routine or delayed call is pending,
// an animation is playing, or a burst is on screen. A front end may sleep when this is false
// and no input comes.
bool sceneIsBusy(engine::Engine& engine, const FrameView& lastView);

}  // namespace quarterturn::view
