// host::Social standing in for the social SDK: start-up completes on a later frame, as the
// SDK's does, and can be told to fail.
#pragma once

#include <functional>

#include "engine/engine_service.h"
#include "engine/services/service_log.h"
#include "engine/services/settings.h"
#include "host/social.h"

namespace quarterturn::engine {

class LocalSocial final : public host::Social, public EngineService {
 public:
  explicit LocalSocial(bool failInitialization = false) : fail_(failInitialization) {}
  // Fails when the `social.fail` setting is a yes value.
  explicit LocalSocial(const Settings& settings);

  bool isInitialized() const override { return initialized_; }
  // Completes at the start of the next frame. Asking again while a request is pending keeps
  // that one request; the latest callbacks are the ones called.
  void initialize(std::function<void()> onInitialized,
                  std::function<void(bool)> onHideShow) override;
  void activateApp() override;

  // The front end calls this when the game's window or page is hidden (false) or shown
  // again; the game hears it once it has asked for initialisation.
  void setGameShown(bool shown);

  void attach(Engine& engine) override;
  void onFrame() override;

 private:
  bool fail_;
  bool initialized_ = false;
  bool requested_ = false;
  bool pending_ = false;
  std::function<void()> onInitialized_;
  std::function<void(bool)> onHideShow_;
  ServiceLog log_;
  Engine* engine_ = nullptr;
};

}  // namespace quarterturn::engine
