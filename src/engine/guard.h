// The failure boundary around every step, routine, event, delayed call and control: a step
// that meets a missing object is abandoned with what it did kept, one line is logged, and
// the game goes on.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "host/log.h"

namespace quarterturn::engine {

// `where` is text, or a callable that makes the text only when a failure needs it (the
// per-frame path stays free of string building).
template <class Where, class F>
bool guarded(host::Log& log, Where&& where, F&& step) {
  auto describe = [&]() -> std::string {
    if constexpr (std::is_invocable_v<Where>) {
      return std::string(where());
    } else {
      return std::string(where);
    }
  };
  try {
    step();
    return true;
  } catch (const std::exception& e) {
    log.write("ENGINE: " + describe() + " failed: " + e.what());
  } catch (...) {
    log.write("ENGINE: " + describe() + " failed");
  }
  return false;
}

}  // namespace quarterturn::engine
