// The completion runs inside the engine's frame, so the game's callback finds the engine in
// the same state as for any other step.
#include "engine/services/local_social.h"

#include "engine/engine.h"

namespace quarterturn::engine {

LocalSocial::LocalSocial(const Settings& settings) : fail_(false) {
  const std::optional<std::string> text = settings.get("social.fail");
  if (!text || text->empty()) return;
  if (const std::optional<bool> flag = flagValue(*text)) {
    fail_ = *flag;
  } else {
    log_.write(
        "SOCIAL: the setting social.fail is neither yes nor no; initialisation will succeed");
  }
}

void LocalSocial::initialize(std::function<void()> onInitialized,
                             std::function<void(bool)> onHideShow) {
  // One request is one start-up, however often the game asks while it is under way.
  if (!pending_ && engine_) engine_->observer().socialInitRequested();
  requested_ = true;
  pending_ = true;
  onInitialized_ = std::move(onInitialized);
  onHideShow_ = std::move(onHideShow);
}

void LocalSocial::onFrame() {
  if (!pending_) return;
  pending_ = false;
  if (fail_) {
    log_.write("SOCIAL: initialisation failed, as configured");
  } else {
    initialized_ = true;
  }
  // A copy: the callback may ask again, which replaces the stored one.
  if (const std::function<void()> done = onInitialized_) done();
}

void LocalSocial::activateApp() {
  if (engine_) engine_->observer().socialActivated();
}

void LocalSocial::setGameShown(bool shown) {
  if (!requested_ || !onHideShow_) return;
  // Called from the front end's event loop, outside every step's failure boundary.
  const std::function<void(bool)> callback = onHideShow_;
  guarded(log_, "the social SDK's hide/show callback", [&] { callback(shown); });
}

void LocalSocial::attach(Engine& engine) {
  engine_ = &engine;
  log_.attach(engine.log());
}

}  // namespace quarterturn::engine
