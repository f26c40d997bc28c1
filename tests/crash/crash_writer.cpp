// The crash test's two halves, one program so both run the very services the game runs:
//
//   crash_writer play DIR         plays the shipped levels on data in DIR, continuing from the
//                                 save, until it is killed; exits 0 once it reaches level
//                                 kRoundEnd (the endless mode saves random levels, so a save
//                                 that only goes up is a promise of the first forty)
//   crash_writer check DIR LAST   the next start after a kill: every file is whole and reads,
//                                 the save holds at least LAST, the start clears the
//                                 temporaries, and Continue goes to the saved level; prints
//                                 "level L leftovers N" (L is -1 without a save), or says what
//                                 is wrong and exits 1
//
// tests/crash/run_crash_test.sh kills the player at random moments and runs the check after
// each kill.
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/game_scenes.h"
#include "engine/binding.h"
#include "engine/engine.h"
#include "engine/inspect.h"
#include "engine/services/disk_files.h"
#include "engine/services/file_analytics.h"
#include "engine/services/file_io.h"
#include "engine/services/file_prefs.h"
#include "engine/services/local_social.h"
#include "engine/services/prefs_format.h"
#include "engine/ui_button.h"
#include "flow/levelManager.h"
#include "flow/save_codec.h"
#include "rig/SwipeDetector.h"
#include "support/gestures.h"
#include "tools/level_rules.h"
#include "tools/level_solver.h"

namespace quarterturn {
namespace {

namespace fs = std::filesystem;

constexpr int kRoundEnd = 30;
// Small, so that a round rewrites the events file many times and a kill can land in a trim.
constexpr std::size_t kEventsLimit = 2048;
// Between levels the player's values are written again, as they are: more moments at which
// a kill lands inside a write, with nothing about the game changed.
constexpr int kRewrites = 5;

struct Run {
  explicit Run(const std::string& data) {
    engine::EngineConfig config;
    config.files = std::make_unique<engine::DiskFiles>(data);
    config.prefs = std::make_unique<engine::FilePrefs>(data);
    config.analytics =
        std::make_unique<engine::FileAnalytics>(engine::Settings(), data, kEventsLimit);
    config.social = std::make_unique<engine::LocalSocial>();
    engine = std::make_unique<engine::Engine>(std::move(config));
    content::addGameScenes(*engine, content);
  }
  content::GameContent content;  // outlives the engine, whose scene list refers to it
  std::unique_ptr<engine::Engine> engine;
};

std::string text(const engine::FileRead& file) {
  return {file.bytes.begin(), file.bytes.end()};
}

// Plays as a player who comes back does: CONTINUE when there is a save (NEXT at the first
// launch), then each level by taps and swipes at the pieces, and the win panel's NEXT. The
// runner's autoplay always starts with NEXT, which would start over at level 1.
class Player {
 public:
  explicit Player(engine::Engine& e) : e_(e) {}

  bool waitFor(const std::function<bool()>& ready) {
    for (int i = 0; i < 1200; ++i) {
      if (ready()) return true;
      e_.runFrame();
    }
    return false;
  }

  bool pressButton(const engine::Node* parent, const char* name) {
    for (const engine::Node* child : parent ? parent->children() : std::vector<engine::Node*>{})
      if (child->name() == name)
        if (auto* b = child->handle().getComponent<engine::UiButton>()) {
          gestures_.tap(b->centre(e_.screenSize()));
          return true;
        }
    return false;
  }

  bool leaveMenu(bool saved) {
    e_.loadNow(0);
    e_.runFrame();
    return pressButton(e_.findNode("Menu"), saved ? "Continue" : "Next") &&
           waitFor([&] { return e_.activeBuildIndex() != 0; });
  }

  bool playLevel() {
    e_.runFrame();
    if (!waitFor([] {
          const SwipeDetector* rig = SwipeDetector::instance.get();
          return rig && rig->enabled() && rig->isControllActive;
        }))
      return false;
    const auto level = tools::liveRules();
    const tools::SolverResult solution = level ? tools::solveLevel(*level) : tools::SolverResult{};
    if (!solution.plan) return false;
    const std::vector<ModelPiece>& pieces = liveModel()->pieces;
    for (const tools::SolverMove& m : *solution.plan) {
      gestures_.swipe(pieces.at(m.piece).object, m.swipe);
      if (!waitFor([&] { return e_.routines().runningRoutines() == 0; })) return false;
    }
    levelManager& flow = *levelManager::instance;
    if (!waitFor([&] { return flow.winPanel && flow.winPanel->activeSelf(); })) return false;
    const host::Object left = flow.object();
    return pressButton(engine::nodeOf(flow.winPanel), "Next") &&
           waitFor([&] { return !left.alive(); });
  }

 private:
  engine::Engine& e_;
  testing::Gestures gestures_{e_};
};

int play(const std::string& data) {
  Run run(data);
  engine::Engine& e = *run.engine;
  const std::string save = data + "game.dat";
  Player player(e);
  if (!player.leaveMenu(e.files().exists(save))) {
    std::cerr << "crash_writer: cannot leave the menu\n";
    return 2;
  }
  while (e.activeBuildIndex() < kRoundEnd) {
    if (!player.playLevel()) {
      std::cerr << "crash_writer: cannot win " << e.activeSceneName() << '\n';
      return 2;
    }
    for (int i = 0; i < kRewrites; ++i) {
      for (const std::string& key : e.prefs().keys()) e.prefs().setInt(key, e.prefs().getInt(key));
      if (e.files().exists(save)) e.files().replace(save, e.files().read(save));
    }
  }
  return 0;
}

std::vector<std::string> temporariesIn(const std::string& data) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(data))
    if (engine::isTemporaryName(entry.path().filename().string()))
      found.push_back(entry.path().filename().string());
  return found;
}

// Empty when the files are as a kill may leave them; else what is wrong.
std::string checkFiles(const std::string& data, int last, int& level) {
  for (const auto& entry : fs::directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    if (engine::isTemporaryName(name)) continue;  // the start is to remove it
    const engine::FileRead file = engine::readFile(entry.path().string());
    if (file.error) return name + " cannot be read: " + file.error.message();
    if (name == "prefs.txt") {
      try {
        engine::decodePrefs(text(file));
      } catch (const engine::PrefsFormatError& error) {
        return "prefs.txt, " + std::string(error.what());
      }
    } else if (name == "game.dat") {
      try {
        level = flow::decodeGameData(file.bytes);
      } catch (const flow::SaveFormatError& error) {
        return "game.dat, " + std::string(error.what());
      }
      if (level < last)
        return "game.dat holds level " + std::to_string(level) + ", the one before held " +
               std::to_string(last);
    } else if (name == "analytics-events.jsonl") {
      if (file.bytes.size() > kEventsLimit)
        return name + " holds " + std::to_string(file.bytes.size()) + " bytes";
      std::istringstream lines(text(file));
      int number = 0;
      for (std::string line; std::getline(lines, line);) {
        ++number;
        const bool torn = lines.eof();  // the last line, without its '\n'
        if (!torn && !engine::decodeEventLine(line))
          return name + ", line " + std::to_string(number) + " does not read: " + line;
      }
    } else {
      return "an unexpected file: " + name;  // something was set aside as damaged
    }
  }
  return {};
}

int checkNextStart(const std::string& data, int last) {
  int level = -1;
  if (const std::string wrong = checkFiles(data, last, level); !wrong.empty()) {
    std::cout << "before the start: " << wrong << '\n';
    return 1;
  }
  const std::size_t leftovers = temporariesIn(data).size();
  Run run(data);
  engine::Engine& e = *run.engine;
  for (const std::string& line : e.logSink().lines()) {
    std::cout << "the start said: " << line << '\n';
    return 1;
  }
  if (const std::vector<std::string> left = temporariesIn(data); !left.empty()) {
    std::cout << "after the start, " << left.size() << " temporaries are left, " << left[0] << '\n';
    return 1;
  }
  e.loadNow(0);
  e.runFrame();
  e.logSink().clear();
  engine::callOperation(e, levelManager::instance.object(), "levelManager", "Continue");
  e.runFrame();
  const std::string expected = level < 0 ? "Menu" : "Level" + std::to_string(level);
  if (e.activeSceneName() != expected) {
    std::cout << "Continue went to " << e.activeSceneName() << ", not " << expected << '\n';
    for (const std::string& line : e.logSink().lines()) std::cout << "  log: " << line << '\n';
    return 1;
  }
  std::cout << "level " << level << " leftovers " << leftovers << '\n';
  return 0;
}

}  // namespace
}  // namespace quarterturn

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 2 && args[0] == "play") return quarterturn::play(args[1]);
    if (args.size() == 3 && args[0] == "check")
      return quarterturn::checkNextStart(args[1], std::stoi(args[2]));
  } catch (const std::exception& e) {
    std::cout << "crash_writer: " << e.what() << '\n';
    return 1;
  }
  std::cerr << "usage: crash_writer play DIR | crash_writer check DIR LAST  (DIR ends in '/')\n";
  return 2;
}
