// The debug log: one line per write.
#pragma once

#include <string_view>

namespace quarterturn::host {

class Log {
 public:
  virtual ~Log() = default;
  virtual void write(std::string_view line) = 0;
};

}  // namespace quarterturn::host
