// A scene-bound parameterless event: the scene supplies its listeners.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quarterturn::host {

class Event {
 public:
  // The operation a listener calls, when it calls one of a component type by name (Checker,
  // ConditionLevel3): the game reads from it which check a level binds.
  struct Calls {
    std::string type;
    std::string operation;
  };

  // `description` says what the listener calls ("Checker.ConditionLevel3"), for tools.
  void addListener(std::function<void()> listener, std::string description = {}, Calls calls = {}) {
    listeners_.push_back(std::move(listener));
    descriptions_.push_back(std::move(description));
    calls_.push_back(std::move(calls));
  }
  const std::vector<std::string>& descriptions() const { return descriptions_; }
  const std::vector<Calls>& calls() const { return calls_; }
  // Listeners run at once, in the order they were bound.
  void invoke() const {
    for (const auto& l : listeners_) l();
  }

 private:
  std::vector<std::function<void()>> listeners_;
  std::vector<std::string> descriptions_;
  std::vector<Calls> calls_;
};

}  // namespace quarterturn::host
