// quarterturn: the game in a desktop window, played with the mouse or the keyboard.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "desktop/desktop_loop.h"
#include "desktop/desktop_options.h"
#include "desktop/glfw_session.h"
#include "desktop/window.h"
#include "render/renderer.h"
#include "sim/game_setup.h"

namespace {

using namespace quarterturn;

constexpr int kUsage = 2;
constexpr int kNoDisplay = 3;

}  // namespace

int main(int argc, char** argv) {
  desktop::DesktopOptions options;
  try {
    options = desktop::parseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const desktop::UsageError& e) {
    std::fprintf(stderr, "quarterturn: %s\n%s", e.what(), desktop::desktopUsage());
    return kUsage;
  }

  // Before the game touches the player's folder: without a display there is nothing to do.
  desktop::GlfwSession glfw;
  std::string error;
  if (!glfw.open(error)) {
    std::fprintf(stderr, "quarterturn: %s; quarterturn-sim plays without one\n", error.c_str());
    return kNoDisplay;
  }

  try {
    sim::GameOptions gameOptions;
    gameOptions.dataPath = options.dataPath;
    gameOptions.userData = !options.dataPath;
    // The event lines go to standard output, exactly as the headless runner prints them: a
    // session played by hand reads like a script's run, and a launcher discards them.
    sim::Game game(gameOptions, std::cout);

    auto window = desktop::Window::open(options.windowSize, options.fullscreen, error);
    if (!window) {
      std::fprintf(stderr, "quarterturn: %s\n", error.c_str());
      return 1;
    }
    render::Renderer renderer;
    if (!renderer.init(error)) {
      std::fprintf(stderr, "quarterturn: cannot draw: %s\n", error.c_str());
      return 1;
    }
    desktop::DesktopLoop loop(game, *window, renderer);
    const int code = loop.run({options.quitAfterFrames, options.shotPath});
    renderer.shutdown();
    std::cout.flush();
    return code;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::fprintf(stderr, "quarterturn: %s\n", e.what());
    return 1;
  }
}
