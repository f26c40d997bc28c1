// The shot uses the same frame view, renderer and shaders as the window, so it shows what a
// player would see; only the surface differs.
#include "sim/shot.h"

#include <cstdlib>
#include <string_view>

#include "frontend/rig_pieces.h"
#include "render/offscreen.h"
#include "render/png.h"
#include "render/renderer.h"
#include "view/frame_view_builder.h"

namespace quarterturn::sim {

bool writeShot(engine::Engine& engine, engine::SceneExtras& extras, const std::string& path,
               std::string& error) {
  view::FrameView frame;
  view::buildFrameView(engine, extras, frontend::tappedPiece(), frontend::shownHint(), frame);
  auto context = render::OffscreenContext::create(frame.screen, error);
  if (!context) return false;
  render::Renderer renderer;
  if (!renderer.init(error)) return false;
  // For images reduced to a small palette afterwards (src/web/pwa/make-icons.sh).
  if (const char* dither = std::getenv("QUARTERTURN_SHOT_DITHER");
      dither && std::string_view(dither) == "no")
    renderer.setBackdropDither(false);
  context->bindForDrawing();
  renderer.draw(frame);
  const auto pixels = context->readRgba();
  renderer.shutdown();
  return render::writePng(path, frame.screen, pixels, error);
}

}  // namespace quarterturn::sim
