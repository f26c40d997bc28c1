// The debug log: keeps the lines for tests and hands each to whoever listens.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/log.h"

namespace quarterturn::engine {

class LogSink final : public host::Log {
 public:
  void write(std::string_view line) override {
    if (keep_) lines_.emplace_back(line);
    if (listener_) listener_(line);
  }

  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  void setKeepLines(bool keep) { keep_ = keep; }
  void setListener(std::function<void(std::string_view)> listener) {
    listener_ = std::move(listener);
  }

 private:
  std::vector<std::string> lines_;
  std::function<void(std::string_view)> listener_;
  bool keep_ = true;
};

}  // namespace quarterturn::engine
