// quarterturn-sim: the headless front end. Runs a scenario script, or plays levels itself.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "sim/autoplay.h"
#include "sim/game_setup.h"
#include "sim/script_runner.h"
#if QT_WITH_SHOT
#include "sim/shot.h"
#endif

namespace {

using namespace quarterturn;

// "WxH", each side between 16 and 8192 pixels.
glm::vec2 parseSize(const std::string& text) {
  const auto x = text.find('x');
  std::size_t usedW = 0, usedH = 0;
  int w = 0, h = 0;
  try {
    if (x == std::string::npos) throw std::invalid_argument(text);
    w = std::stoi(text.substr(0, x), &usedW);
    h = std::stoi(text.substr(x + 1), &usedH);
  } catch (const std::logic_error&) {
    throw std::invalid_argument("--size takes WxH, as in 720x1280, not '" + text + "'");
  }
  if (usedW != x || usedH != text.size() - x - 1 || w < 16 || h < 16 || w > 8192 || h > 8192)
    throw std::invalid_argument("--size takes WxH with sides of 16 to 8192 pixels, not '" + text +
                                "'");
  return {static_cast<float>(w), static_cast<float>(h)};
}

int usage() {
  std::fputs(
      "usage: quarterturn-sim [--data DIR | --user-data] [--seed N] [--dt SECONDS] [--social fail]"
      " [--size WxH] [--shot FILE.png] SCRIPT\n"
      "       quarterturn-sim [options] --autoplay N\n"
      "SCRIPT is a file, or - for standard input. --shot draws the last frame into a PNG file;\n"
      "--size sets the screen in pixels (default 720x1280).\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  sim::GameOptions options;
  std::string script;
  int autoplayLevels = -1;
  std::string shot;
  glm::vec2 screen{720, 1280};
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      auto value = [&]() -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
        return argv[++i];
      };
      if (arg == "--data") {
        options.dataPath = value();
      } else if (arg == "--seed") {
        options.seed = std::stoull(value());
      } else if (arg == "--dt") {
        options.deltaTime = std::stod(value());
        if (!(options.deltaTime > 0)) throw std::invalid_argument("--dt must be positive");
      } else if (arg == "--social") {
        if (value() != "fail") throw std::invalid_argument("--social takes only 'fail'");
        options.socialFails = true;
      } else if (arg == "--user-data") {
        options.userData = true;
      } else if (arg == "--shot") {
        shot = value();
      } else if (arg == "--size") {
        screen = parseSize(value());
      } else if (arg == "--autoplay") {
        autoplayLevels = std::stoi(value());
      } else if (script.empty() && (arg == "-" || !arg.starts_with("--"))) {
        script = arg;
      } else {
        throw std::invalid_argument("unexpected argument '" + arg + "'");
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarterturn-sim: %s\n", e.what());
    return usage();
  }
  if (script.empty() == (autoplayLevels < 0)) return usage();
#if !QT_WITH_SHOT
  if (!shot.empty()) {
    std::fputs("quarterturn-sim: this build has no renderer for --shot\n", stderr);
    return 2;
  }
#endif

  try {
    sim::Game game(options, std::cout);
    game.engine().setScreenSize(screen);
    if (autoplayLevels >= 0) return sim::autoplay(game.engine(), autoplayLevels, std::cout) ? 0 : 1;
    sim::ScriptRunner runner(game.engine(), game.printer(), game.hideShow());
    if (script == "-") {
      runner.run(std::cin, "<stdin>");
    } else {
      std::ifstream in(script);
      if (!in) throw sim::ScriptError("cannot open script '" + script + "'");
      runner.run(in, script);
    }
#if QT_WITH_SHOT
    if (!shot.empty()) {
      std::string error;
      if (!sim::writeShot(game.engine(), game.content().extras, shot, error))
        throw std::runtime_error("--shot " + shot + ": " + error);
    }
#endif
  } catch (const std::exception& e) {
    std::cout.flush();
    std::fprintf(stderr, "quarterturn-sim: %s\n", e.what());
    return 1;
  }
  return 0;
}
