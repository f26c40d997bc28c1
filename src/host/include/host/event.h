// A scene-bound parameterless event: the scene supplies its listeners.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quarterturn::host {

class Event {
 public:
  // `description` says what the listener calls ("Checker.ConditionLevel3"), for tools.
  void addListener(std::function<void()> listener, std::string description = {}) {
    listeners_.push_back(std::move(listener));
    descriptions_.push_back(std::move(description));
  }
  const std::vector<std::string>& descriptions() const { return descriptions_; }
  // Listeners run at once, in the order they were bound.
  void invoke() const {
    for (const auto& l : listeners_) l();
  }

 private:
  std::vector<std::function<void()>> listeners_;
  std::vector<std::string> descriptions_;
};

}  // namespace quarterturn::host
