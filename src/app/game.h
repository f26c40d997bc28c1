// The game put together, as every program runs it: the engine with the real platform
// services, the game's scenes, and the printer that reports what happens. The headless runner,
// the desktop window and the web page each make one and add only their own surface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/event_printer.h"
#include "content/game_scenes.h"
#include "engine/engine.h"
#include "engine/services/settings.h"

namespace quarterturn::app {

struct GameOptions {
  std::optional<std::string> dataPath;  // used exactly as given; else a new temporary folder
  std::uint64_t seed = 1;
  double deltaTime = 1.0 / 60.0;
  bool socialFails = false;
  bool userData = false;  // the player's own data folder (setting, else the per-user folder)
  // The platform's way to pass a text on; without one, texts are kept and read as copied.
  std::function<std::unique_ptr<host::Share>()> share;
};

class Game {
 public:
  Game(const GameOptions& options, std::ostream& out);
  Game(const GameOptions& options, EventPrinter::Sink lines);
  ~Game();
  engine::Engine& engine() { return *engine_; }
  EventPrinter& printer() { return *printer_; }
  content::GameContent& content() { return content_; }
  // The settings the services were made from, read once at start, for front ends' own keys.
  const engine::Settings& settings() const { return settings_; }
  std::function<void(bool)> hideShow();

 private:
  Game(const GameOptions& options, std::unique_ptr<EventPrinter> printer);

  engine::Settings settings_;
  content::GameContent content_;  // outlives the engine, whose scene list refers to it
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<EventPrinter> printer_;
  std::function<void(bool)> hideShow_;
  std::string temporaryData_;  // the folder made for this run, removed after it
};

}  // namespace quarterturn::app
