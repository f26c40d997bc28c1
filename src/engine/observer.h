// What front ends and tools may watch: the engine reports these as they happen.
#pragma once

#include <cstdint>
#include <string_view>

namespace quarterturn::engine {

class Node;

class Observer {
 public:
  virtual ~Observer() = default;
  virtual void sceneActivated(int /*buildIndex*/, std::string_view /*name*/) {}
  virtual void triggerSet(const Node& /*animator*/, std::string_view /*trigger*/) {}
  virtual void effectStarted(const Node& /*effect*/) {}
  // The game (not scene loading) activated or deactivated an object.
  virtual void activeChanged(const Node& /*node*/, bool /*active*/) {}
  virtual void prefsWritten(std::string_view /*key*/, std::int32_t /*value*/) {}
  virtual void analyticsSent(bool /*complete*/, std::string_view /*name*/) {}
  virtual void socialInitRequested() {}  // the game asked the social SDK to start
  virtual void socialActivated() {}
  virtual void textShared(std::string_view /*text*/) {}  // handed to the share service
};

}  // namespace quarterturn::engine
