// The social-network SDK as the game uses it: start-up and the app-activation event.
#pragma once

#include <functional>

namespace quarterturn::host {

class Social {
 public:
  virtual ~Social() = default;
  virtual bool isInitialized() const = 0;
  // `onInitialized` runs when initialisation ends, successfully or not; `onHideShow(shown)`
  // runs when the SDK's own screen is about to cover the game (false) and when it is gone.
  virtual void initialize(std::function<void()> onInitialized,
                          std::function<void(bool)> onHideShow) = 0;
  virtual void activateApp() = 0;
};

}  // namespace quarterturn::host
