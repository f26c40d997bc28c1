// qt-render-preview: draws the demo frame offscreen into a PNG, to look at the renderer.
// Usage: qt-render-preview [out.png] [burst age in seconds] [--ids]
// Without a path it writes render-preview.png in the build folder.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "render/offscreen.h"
#include "render/png.h"
#include "render/programs/demo_frame.h"
#include "render/renderer.h"

int main(int argc, char** argv) {
  using namespace quarterturn;
  const std::string path = argc > 1 ? argv[1] : QT_PREVIEW_DEFAULT_PATH;
  const float burstAge = argc > 2 ? std::strtof(argv[2], nullptr) : 0.45f;
  const bool ids = argc > 3 && std::strcmp(argv[3], "--ids") == 0;
  const glm::ivec2 size{720, 1280};

  std::string error;
  auto context = render::OffscreenContext::create(size, error);
  if (!context) {
    std::fprintf(stderr, "qt-render-preview: %s\n", error.c_str());
    return 1;
  }
  render::Renderer renderer;
  if (!renderer.init(error)) {
    std::fprintf(stderr, "qt-render-preview: %s\n", error.c_str());
    return 1;
  }
  view::FrameView frame;
  render::makeDemoFrame(size, burstAge, frame);
  if (ids) {
    context->bindForIds();
    renderer.drawPieceIds(frame);
  } else {
    context->bindForDrawing();
    renderer.draw(frame);
  }
  const auto stats = renderer.lastStats();
  const auto pixels = ids ? context->readIds() : context->readRgba();
  renderer.shutdown();
  if (!render::writePng(path, size, pixels, error)) {
    std::fprintf(stderr, "qt-render-preview: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %d draw calls, %d instances\n", path.c_str(), stats.drawCalls, stats.instances);
  return 0;
}
