// Reads the desktop window's screenshot of the menu and checks that the menu was drawn:
// the size asked for, and the PLAY button's blue where the layout puts it.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/screen_layout.h"
#include "render/png.h"

namespace {

using namespace quarterturn;

struct Rgb {
  int r, g, b;
};

Rgb at(const std::vector<std::uint8_t>& rgba, glm::ivec2 size, glm::dvec2 bottomUp) {
  const auto x = static_cast<std::size_t>(bottomUp.x);
  const auto y = static_cast<std::size_t>(size.y - 1 - static_cast<int>(bottomUp.y));
  const std::size_t i = (y * static_cast<std::size_t>(size.x) + x) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

int fail(const std::string& why) {
  std::fprintf(stderr, "desktop screenshot: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return fail("usage: desktop_shot_check FILE.png WIDTH HEIGHT");
  const glm::ivec2 expected{std::stoi(argv[2]), std::stoi(argv[3])};
  glm::ivec2 size{0};
  std::vector<std::uint8_t> rgba;
  std::string error;
  if (!render::readPng(argv[1], size, rgba, error)) return fail(error);
  if (size != expected)
    return fail("is " + std::to_string(size.x) + "x" + std::to_string(size.y) + ", not " +
                std::to_string(expected.x) + "x" + std::to_string(expected.y));

  // The menu's PLAY button: anchored at (0.5, 0.3), 300 x 110 layout pixels. Its left end
  // is clear of the label.
  const glm::dvec2 screen(size);
  const double scale = engine::uiScale(screen);
  const Rgb play = at(rgba, size, {screen.x / 2 - 110 * scale, screen.y * 0.3});
  if (!(play.b > 180 && play.b > play.r + 80))
    return fail("no blue PLAY button: " + std::to_string(play.r) + "," + std::to_string(play.g) +
                "," + std::to_string(play.b));
  // Beside it, the backdrop, far darker.
  const Rgb backdrop = at(rgba, size, {4, screen.y * 0.3});
  if (backdrop.r + backdrop.g + backdrop.b > 400) return fail("the backdrop is not drawn");
  return 0;
}
