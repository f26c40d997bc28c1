// The key-value preference store: text keys, 32-bit signed values, a missing key reads 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarterturn::host {

class Prefs {
 public:
  virtual ~Prefs() = default;
  virtual std::int32_t getInt(std::string_view key) const = 0;
  virtual void setInt(std::string_view key, std::int32_t value) = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual std::vector<std::string> keys() const = 0;  // sorted
};

}  // namespace quarterturn::host
