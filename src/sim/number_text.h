// Numbers to text and back for the runner, the same in every build: the web's C++ library
// has no floating-point std::to_chars or std::from_chars.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quarterturn::sim {

// The shortest text that reads back as `v`, exactly as std::to_chars(float) prints it.
std::string shortestText(float v);

// The whole of `text` as a finite decimal number, as std::from_chars(double) reads it in
// its general format; nullopt for anything else, and for what overflows or underflows to 0.
std::optional<double> parseNumber(std::string_view text);

namespace portable {
// What the two above use where std::to_chars / std::from_chars lack floating point; built
// everywhere so the native tests can hold them to the standard library's answers.
std::string shortestText(float v);
std::optional<double> parseNumber(std::string_view text);
}  // namespace portable

}  // namespace quarterturn::sim
