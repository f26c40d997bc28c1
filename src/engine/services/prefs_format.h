// The text of the preferences file: one `key=value` line per key, in key order.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quarterturn::engine {

using PrefsValues = std::map<std::string, std::int32_t, std::less<>>;

// The text cannot be read as preferences; what() says on which line and why.
class PrefsFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Keys may hold any bytes: '%', '=', and control characters (line breaks among them) are
// written as %XX, so every key fits on its line and reads back the same.
std::string encodePrefs(const PrefsValues& values);
PrefsValues decodePrefs(std::string_view text);

}  // namespace quarterturn::engine
