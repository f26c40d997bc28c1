// Whole-file reads, appends and crash-safe replacement, with errors that name the path.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace quarterturn::engine {

struct FileRead {
  std::vector<std::uint8_t> bytes;
  std::error_code error;  // empty on success

  // No such file, or its folder is missing or is a file: there is nothing to read, as
  // opposed to a file that is there and cannot be read.
  bool missing() const {
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
  }
};

FileRead readFile(const std::string& path);

// Writes a temporary file beside `path`, flushes it to the device and renames it over
// `path`: a reader, or the next launch after a crash, sees the old content or the new, never
// a mix. On failure the temporary is removed, the old file is untouched, and
// std::runtime_error names the path and the reason.
void replaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

// Appends `text` with a single write, creating the file if needed. Throws std::runtime_error
// naming the path and the reason.
void appendToFile(const std::string& path, std::string_view text);

}  // namespace quarterturn::engine
