// quarterturn-sim: the headless front end. Runs a scenario script, or plays levels itself.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "daily/daily_level.h"
#include "sim/autoplay.h"
#include "sim/number_text.h"
#include "sim/script_runner.h"
#if QT_WITH_SHOT
#include "sim/shot.h"
#endif

namespace {

using namespace quarterturn;

// "WxH", each side between 16 and 8192 pixels, written in digits alone: no sign, no space.
glm::vec2 parseSize(const std::string& text) {
  const auto side = [&](std::string_view digits) {
    int v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    const bool whole =
        !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (!whole || ec != std::errc() || end != digits.data() + digits.size())
      throw std::invalid_argument("--size takes WxH, as in 720x1280, not '" + text + "'");
    return v;
  };
  const auto x = text.find('x');
  if (x == std::string::npos)
    throw std::invalid_argument("--size takes WxH, as in 720x1280, not '" + text + "'");
  const std::string_view all(text);
  const int w = side(all.substr(0, x)), h = side(all.substr(x + 1));
  if (w < 16 || h < 16 || w > 8192 || h > 8192)
    throw std::invalid_argument("--size takes WxH with sides of 16 to 8192 pixels, not '" + text +
                                "'");
  return {static_cast<float>(w), static_cast<float>(h)};
}

// Whole numbers are read digits only and checked against their range before they are kept:
// std::stoull reads "-1" as 18446744073709551615, std::stoi says only "stoi".
std::uint64_t parseWhole(const std::string& option, const std::string& text, std::uint64_t most,
                         const char* what) {
  std::uint64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || v > most)
    throw std::invalid_argument(option + " takes " + what + " from 0 to " + std::to_string(most) +
                                ", not '" + text + "'");
  return v;
}

// A frame of 0.1 ms runs a minute of game time in 600,000 frames; a frame of a second is
// already a slide show. Outside these the game's timing means nothing.
constexpr double kShortestFrame = 1e-4;
constexpr double kLongestFrame = 1;
// Forty levels and then the endless mode's: far more than anyone plays at one sitting.
constexpr std::uint64_t kMostAutoplayLevels = 1000;

double parseFrameTime(const std::string& text) {
  const std::optional<double> dt = sim::parseNumber(text);
  if (!dt || *dt < kShortestFrame || *dt > kLongestFrame)
    throw std::invalid_argument("--dt takes seconds from 0.0001 to 1, not '" + text + "'");
  return *dt;
}

// A scene that cannot be read is refused and logged (the scene that is up stays), one that
// fails to build is left empty and logged, and the run goes on as the game would; only the
// exit status must say that it failed. Returns the scenes that did.
std::shared_ptr<std::vector<std::string>> watchSceneBuilds(engine::Engine& engine) {
  auto failed = std::make_shared<std::vector<std::string>>();
  const std::vector<engine::SceneEntry> list = engine.sceneList();
  for (engine::SceneEntry entry : list) {
    const auto watched = [failed, name = entry.name](std::function<void(engine::Engine&)> build) {
      return [build = std::move(build), failed, name](engine::Engine& e) {
        try {
          build(e);
        } catch (...) {
          failed->push_back(name);
          throw;  // for the engine to log, as always
        }
      };
    };
    entry.build = watched(std::move(entry.build));
    if (entry.prepare)
      entry.prepare = [prepare = std::move(entry.prepare), watched, failed, name = entry.name] {
        try {
          return std::function<void(engine::Engine&)>(watched(prepare()));
        } catch (...) {
          failed->push_back(name);
          throw;
        }
      };
    engine.addScene(std::move(entry));
  }
  return failed;
}

int usage() {
  std::fputs(
      "usage: quarterturn-sim [--data DIR | --user-data] [--seed N] [--dt SECONDS] [--social fail]"
      " [--size WxH] [--shot FILE.png] SCRIPT\n"
      "       quarterturn-sim [options] --autoplay N\n"
      "       quarterturn-sim [options] --autoplay-daily YYYY-MM-DD\n"
      "SCRIPT is a file, or - for standard input. --shot draws the last frame into a PNG file;\n"
      "--size sets the screen in pixels (default 720x1280).\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  app::GameOptions options;
  std::string script;
  int autoplayLevels = -1;
  std::string autoplayDay;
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
        options.seed =
            parseWhole(arg, value(), std::numeric_limits<std::uint64_t>::max(), "a whole number");
      } else if (arg == "--dt") {
        options.deltaTime = parseFrameTime(value());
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
        autoplayLevels =
            static_cast<int>(parseWhole(arg, value(), kMostAutoplayLevels, "a number of levels"));
      } else if (arg == "--autoplay-daily") {
        autoplayDay = value();
        if (!daily::parseDate(autoplayDay))
          throw std::invalid_argument("--autoplay-daily takes a date as YYYY-MM-DD, not '" +
                                      autoplayDay + "'");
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
  if (int(!script.empty()) + int(autoplayLevels >= 0) + int(!autoplayDay.empty()) != 1)
    return usage();
#if !QT_WITH_SHOT
  if (!shot.empty()) {
    std::fputs("quarterturn-sim: this build has no renderer for --shot\n", stderr);
    return 2;
  }
#endif

  try {
    app::Game game(options, std::cout);
    game.engine().setScreenSize(screen);
    const auto failedScenes = watchSceneBuilds(game.engine());
    const auto scenesFailed = [&] {
      std::cout.flush();
      for (const std::string& name : *failedScenes)
        std::fprintf(stderr,
                     "quarterturn-sim: the scene '%s' failed to load (the ENGINE line says why)\n",
                     name.c_str());
      return !failedScenes->empty();
    };
    if (!autoplayDay.empty()) {
      const bool played = sim::autoplayDaily(game.engine(), autoplayDay, std::cout);
      return scenesFailed() || !played ? 1 : 0;
    }
    if (autoplayLevels >= 0) {
      const bool played = sim::autoplay(game.engine(), autoplayLevels, std::cout);
      return scenesFailed() || !played ? 1 : 0;
    }
    sim::ScriptRunner runner(game.engine(), game.printer(), game.hideShow());
    if (script == "-") {
      runner.run(std::cin, "<stdin>");
    } else {
      std::ifstream in(script);
      if (!in) throw sim::ScriptError("cannot open script '" + script + "'");
      runner.run(in, script);
    }
    if (scenesFailed()) return 1;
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
