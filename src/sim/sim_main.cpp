// quarterturn-sim: the headless front end. Runs a scenario script, or plays levels itself.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "sim/autoplay.h"
#include "sim/game_setup.h"
#include "sim/script_runner.h"

namespace {

using namespace quarterturn;

int usage() {
  std::fputs(
      "usage: quarterturn-sim [--data DIR | --user-data] [--seed N] [--dt SECONDS] [--social fail]"
      " SCRIPT\n"
      "       quarterturn-sim [options] --autoplay N\n"
      "SCRIPT is a file, or - for standard input.\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  sim::GameOptions options;
  std::string script;
  int autoplayLevels = -1;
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

  try {
    sim::Game game(options, std::cout);
    if (autoplayLevels >= 0) return sim::autoplay(game.engine(), autoplayLevels, std::cout) ? 0 : 1;
    sim::ScriptRunner runner(game.engine(), game.printer(), game.hideShow());
    if (script == "-") {
      runner.run(std::cin, "<stdin>");
    } else {
      std::ifstream in(script);
      if (!in) throw sim::ScriptError("cannot open script '" + script + "'");
      runner.run(in, script);
    }
  } catch (const std::exception& e) {
    std::cout.flush();
    std::fprintf(stderr, "quarterturn-sim: %s\n", e.what());
    return 1;
  }
  return 0;
}
