// quarterturn: the game in a desktop window, played with the mouse or the keyboard.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "desktop/alsa_sound.h"
#include "desktop/clipboard_share.h"
#include "desktop/desktop_loop.h"
#include "desktop/desktop_options.h"
#include "desktop/desktop_settings.h"
#include "desktop/glfw_session.h"
#include "desktop/window.h"
#include "frontend/session_recorder.h"
#include "render/renderer.h"

namespace {

using namespace quarterturn;

constexpr int kUsage = 2;
constexpr int kNoDisplay = 3;

bool writeRecording(const std::string& path, const frontend::SessionRecorder& recorder) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << recorder.script();
  out.close();
  if (out) return true;
  std::fprintf(stderr, "quarterturn: --record %s: cannot write the file\n", path.c_str());
  return false;
}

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
    app::GameOptions gameOptions;
    gameOptions.dataPath = options.dataPath;
    // A recorded session starts from nothing stored, as its replay will: a fresh folder.
    gameOptions.userData = !options.dataPath && !options.recordPath;
    gameOptions.share = [] { return std::make_unique<desktop::ClipboardShare>(); };
    // The event lines go to standard output, exactly as the headless runner prints them: a
    // session played by hand reads like a script's run, and a launcher discards them.
    app::Game game(gameOptions, std::cout);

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
    std::unique_ptr<frontend::SessionRecorder> recorder;
    if (options.recordPath) {
      std::vector<std::string> notes;
      if (options.dataPath)
        notes.push_back("it began with the data folder " + *options.dataPath +
                        " as it was then; replay with a copy of that: --data COPY");
      else
        notes.push_back("it began on a fresh, empty data folder, as every replay does");
      recorder = std::make_unique<frontend::SessionRecorder>(game.engine(), gameOptions.seed,
                                                             std::move(notes));
    }
    // No sound device (a server, CI) is no failure: the game plays silently and says so once.
    desktop::AlsaSound sound;
    if (!sound.open())
      std::fprintf(stderr, "quarterturn: no sound device (%s); playing without sound\n",
                   sound.problem().c_str());
    const desktop::DesktopSettings settings = desktop::desktopSettingsFrom(game.settings());
    desktop::DesktopLoop loop(game, *window, renderer,
                              {&sound, recorder.get(), settings.mute, settings.reduceMotion});
    int code = loop.run({options.quitAfterFrames, options.shotPath});
    renderer.shutdown();
    std::cout.flush();
    if (recorder && !writeRecording(*options.recordPath, *recorder)) code = 1;
    return code;
  } catch (const std::exception& e) {
    std::cout.flush();
    std::fprintf(stderr, "quarterturn: %s\n", e.what());
    return 1;
  }
}
