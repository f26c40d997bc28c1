// Reading a scene file or list whole, in whichever form, within the scene files' limit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace quarterturn::engine {

// The whole file; refuses one that cannot be read, naming it.
std::string readTextFile(const std::filesystem::path& path);

// The complaint about a file of `bytes` beyond the limit.
std::string tooLargeFile(std::uintmax_t bytes);

}  // namespace quarterturn::engine
