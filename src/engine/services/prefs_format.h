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
// written as %XX, so every key fits on its line and reads back the same; so is the first
// byte of a byte order mark that starts the text.
std::string encodePrefs(const PrefsValues& values);
// Reads what encodePrefs writes, and nothing else: a line without '=', a bad escape, a raw
// control byte in a key, a value that is not a 32-bit decimal, a key twice, or a byte order
// mark at the start throws PrefsFormatError. Works on any bytes in memory (the fuzzers call
// it so).
PrefsValues decodePrefs(std::string_view text);

}  // namespace quarterturn::engine
