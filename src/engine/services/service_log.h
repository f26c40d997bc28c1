// The debug log as a service sees it: lines written before the service has an engine are
// held and written, in order, when it is attached.
#pragma once

#include <string>
#include <vector>

#include "host/log.h"

namespace quarterturn::engine {

class ServiceLog final : public host::Log {
 public:
  void attach(host::Log& log) {
    log_ = &log;
    for (const auto& line : held_) log_->write(line);
    held_.clear();
  }
  void write(std::string_view line) override {
    if (log_) {
      log_->write(line);
    } else {
      held_.emplace_back(line);
    }
  }

 private:
  host::Log* log_ = nullptr;
  std::vector<std::string> held_;
};

}  // namespace quarterturn::engine
