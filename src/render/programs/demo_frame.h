// A hand-made frame view in the game's look, for looking at the renderer without the engine.
#pragma once

#include "view/frame_view.h"

namespace quarterturn::render {

// Portrait phone screen: pieces of several marks and colours (one highlighted, one turning,
// a translucent goal preview), a win burst, a panel with a title and a button.
void makeDemoFrame(glm::ivec2 screen, float burstAge, view::FrameView& out);

// The camera the game uses: at z = -14 looking along +z, 60 degrees tall, x to the right.
void setDemoCamera(glm::ivec2 screen, view::FrameView& out);

}  // namespace quarterturn::render
