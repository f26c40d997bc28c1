// A scene-bound parameterless event: the scene supplies its listeners.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace quarterturn::host {

class Event {
 public:
  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  std::size_t listenerCount() const { return listeners_.size(); }
  // Listeners run at once, in the order they were bound.
  void invoke() const {
    for (const auto& l : listeners_) l();
  }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace quarterturn::host
