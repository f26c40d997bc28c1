// Until the platform services and scene files land, the game runs on in-memory services and
// the scenes made in code.
#include "sim/game_setup.h"

#include "content/code_menu.h"
#include "engine/memory_services.h"

namespace quarterturn::sim {

Game::Game(const GameOptions& options, std::ostream& out) {
  engine::EngineConfig config;
  config.fixedDeltaTime = options.deltaTime;
  config.seed = options.seed;
  engine_ = std::make_unique<engine::Engine>(std::move(config));
  printer_ = std::make_unique<EventPrinter>(*engine_, out);
  engine_->setObserver(printer_.get());
  engine_->logSink().setKeepLines(false);
  engine_->logSink().setListener([this](std::string_view line) { printer_->logLine(line); });
  content::addCodeSceneList(*engine_);
  hideShow_ = [](bool) {};
}

Game::~Game() {
  engine_->setObserver(nullptr);
}

std::function<void(bool)> Game::hideShow() {
  return hideShow_;
}

}  // namespace quarterturn::sim
