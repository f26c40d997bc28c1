// Every program's game runs on the same platform services, with its data in the folder the
// caller names, the player's own, or a fresh temporary one.
#include "app/game.h"

#include <filesystem>

#include "assist/own_prefs.h"
#include "content/game_scenes.h"
#include "daily/daily_level.h"
#include "engine/services/data_directory.h"
#include "engine/services/disk_files.h"
#include "engine/services/file_analytics.h"
#include "engine/services/file_io.h"
#include "engine/services/file_prefs.h"
#include "engine/services/local_social.h"
#include "engine/services/settings.h"

namespace quarterturn::app {
namespace {

std::filesystem::path settingsPath(const engine::EnvironmentLookup& env) {
  if (auto xdg = env("XDG_CONFIG_HOME"); xdg && !xdg->empty() && xdg->front() == '/')
    return std::filesystem::path(*xdg) / "quarterturn" / "settings.conf";
  if (auto home = env("HOME"); home && !home->empty())
    return std::filesystem::path(*home) / ".config" / "quarterturn" / "settings.conf";
  return {};
}

}  // namespace

Game::Game(const GameOptions& options, std::ostream& out)
    : Game(options, std::make_unique<EventPrinter>(out)) {}

Game::Game(const GameOptions& options, EventPrinter::Sink lines)
    : Game(options, std::make_unique<EventPrinter>(std::move(lines))) {}

Game::Game(const GameOptions& options, std::unique_ptr<EventPrinter> printer)
    : printer_(std::move(printer)) {
  const engine::EnvironmentLookup env = engine::processEnvironment();
  const std::filesystem::path settingsFile = settingsPath(env);
  settings_ = settingsFile.empty() ? engine::Settings() : engine::Settings::load(settingsFile, env);
  const engine::Settings& settings = settings_;
  std::optional<std::string> problem;
  std::string data;
  if (options.dataPath) {
    data = *options.dataPath;
  } else if (options.userData) {
    const engine::DataDirectory folder = engine::prepareDataDirectory(settings, env);
    data = folder.path;
    problem = folder.problem;
  } else {
    data = temporaryData_ = engine::makeTemporaryFolder();
  }
  // A folder that cannot be made shows up as the services' own errors.
  engine::makeFolders(data);

  // From the settings, the SDK stand-in also says when social.fail is neither yes nor no.
  auto social = options.socialFails ? std::make_unique<engine::LocalSocial>(true)
                                    : std::make_unique<engine::LocalSocial>(settings);
  engine::LocalSocial* socialSdk = social.get();

  engine::EngineConfig config;
  config.fixedDeltaTime = options.deltaTime;
  config.seed = options.seed;
  config.files = std::make_unique<engine::DiskFiles>(data);
  config.prefs = std::make_unique<engine::FilePrefs>(data);
  config.analytics = std::make_unique<engine::FileAnalytics>(settings, data);
  config.social = std::move(social);
  if (options.share) config.share = options.share();

  engine_ = std::make_unique<engine::Engine>(std::move(config));
  printer_->watch(*engine_);
  // Scripts and tests fix the day whose puzzle the game offers.
  if (const auto today = settings.get("today")) {
    if (daily::parseDate(*today))
      engine_->gameClock().fixToday(*today);
    else
      engine_->log().write("SETTINGS: today '" + *today +
                           "' is no day as YYYY-MM-DD; the local date is used");
  }
  for (const auto& line : settings.problems()) engine_->log().write(line);
  if (problem) engine_->log().write(*problem);
  for (const auto& line : assist::ownPrefProblems(engine_->prefs())) engine_->log().write(line);
  content::addGameScenes(*engine_, content_);
  hideShow_ = [socialSdk](bool shown) { socialSdk->setGameShown(shown); };
}

Game::~Game() {
  engine_.reset();  // its services write their last words into the folder first
  if (!temporaryData_.empty()) engine::removeFolder(temporaryData_);
}

std::function<void(bool)> Game::hideShow() {
  return hideShow_;
}

}  // namespace quarterturn::app
