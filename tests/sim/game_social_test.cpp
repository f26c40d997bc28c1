// The game's social start-up on the engine's stand-in: it asks from its creation step and
// pauses the game while hidden; and the player's settings file reaching the stand-in.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/engine.h"
#include "engine/observer.h"
#include "engine/services/local_social.h"
#include "services/fbInit.h"
#include "support/scratch_files.h"

namespace quarterturn {
namespace {

namespace fs = std::filesystem;

class Recorder final : public engine::Observer {
 public:
  void socialInitRequested() override { requestedAt.push_back(e->frame()); }
  void socialActivated() override { activatedAt.push_back(e->frame()); }
  engine::Engine* e = nullptr;
  std::vector<long> requestedAt;
  std::vector<long> activatedAt;
};

TEST(GameSocialStart, ActivatesAtOnceAndPausesWhileHidden) {
  auto social = std::make_unique<engine::LocalSocial>();
  engine::LocalSocial* local = social.get();
  engine::EngineConfig c;
  c.social = std::move(social);
  engine::Engine e(std::move(c));
  Recorder seen;
  seen.e = &e;
  e.setObserver(&seen);
  e.createObject("SocialStart").add<fbInit>();  // asks at once, from its creation step
  EXPECT_FALSE(e.social().isInitialized());
  EXPECT_EQ(seen.requestedAt, std::vector<long>{0});
  e.runFrame();
  EXPECT_EQ(seen.activatedAt, std::vector<long>{1});
  local->setGameShown(false);
  EXPECT_EQ(e.clock().timeScale(), 0.0f);
  local->setGameShown(true);
  EXPECT_EQ(e.clock().timeScale(), 1.0f);
}

// Sets an environment variable (or unsets it) for one scope.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (saved_) {
      ::setenv(name_, saved_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// The game as the front ends make it, reading the player's settings file.
TEST(GameSocialSetting, TheSettingsFileReachesTheSdkAndAnUnclearValueIsSaid) {
  const fs::path dir = quarterturn::testing::makeScratchDirectory("qt-social-game");
  fs::create_directories(dir / "config" / "quarterturn");
  const ScopedVariable config("XDG_CONFIG_HOME", (dir / "config").string());
  const ScopedVariable variable("QUARTERTURN_SOCIAL_FAIL", std::nullopt);
  const struct {
    const char* value;
    bool initialised;
    std::vector<std::string> log;  // of the SOCIAL lines
  } cases[] = {
      {"maybe",
       true,
       {"SOCIAL: the setting social.fail is neither yes nor no; initialisation will succeed"}},
      {"yes", false, {"SOCIAL: initialisation failed, as configured"}},
      {"no", true, {}},
  };
  for (const auto& c : cases) {
    std::ofstream(dir / "config" / "quarterturn" / "settings.conf")
        << "social.fail = " << c.value << "\n";
    app::GameOptions options;
    options.dataPath = (dir / "data").string() + "/";
    std::ostringstream printed;
    app::Game game(options, printed);
    game.engine().social().initialize({}, {});
    game.engine().runFrame();
    EXPECT_EQ(game.engine().social().isInitialized(), c.initialised) << c.value;
    // The runner prints the log as it goes, one "log <line>" each.
    std::vector<std::string> said;
    std::istringstream lines(printed.str());
    for (std::string line; std::getline(lines, line);)
      if (const std::size_t at = line.find("log SOCIAL: "); at != std::string::npos)
        said.push_back(line.substr(at + 4));
    EXPECT_EQ(said, c.log) << c.value;
  }
  fs::remove_all(dir);
}

// Our own keys out of their range are said once, when the game starts, and then ignored.
TEST(GameStart, SaysOnceWhichOfOurPreferencesItIgnores) {
  const fs::path dir = quarterturn::testing::makeScratchDirectory("qt-own-prefs");
  std::ofstream(dir / "prefs.txt") << "diamond=30\nqt.best.7=-7\nqt.mute=9\n";
  app::GameOptions options;
  options.dataPath = dir.string() + "/";
  std::ostringstream printed;
  {
    app::Game game(options, printed);
    game.engine().runFrame();
    game.engine().runFrame();
  }
  std::vector<std::string> said;
  std::istringstream lines(printed.str());
  for (std::string line; std::getline(lines, line);)
    if (const std::size_t at = line.find("log PREFS: "); at != std::string::npos)
      said.push_back(line.substr(at + 4));
  EXPECT_EQ(said, (std::vector<std::string>{
                      "PREFS: 'qt.best.7' holds -7, outside 0 to 2147483647; it is ignored",
                      "PREFS: 'qt.mute' holds 9, outside 0 to 1; it is ignored"}));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quarterturn
