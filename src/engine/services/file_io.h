// Whole-file reads, appends and crash-safe replacement, with errors that name the path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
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

// `path` for a log line: control bytes (a NUL above all) become \xNN.
std::string printablePath(std::string_view path);

// Every function here refuses a path holding a NUL byte (EINVAL): the system would read it
// as the shorter path before the NUL, which is some other file or folder.
// A file longer than `maxBytes` is not read at all: the result has no bytes and the error
// file_too_large, so a stray huge file costs nothing.
FileRead readFile(const std::string& path,
                  std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// What the small text files the game keeps (preferences, settings) may hold: ours are a few
// hundred bytes; anything this large is not one of them.
inline constexpr std::size_t kSmallTextFileLimit = 64 * 1024;

// Writes a temporary file beside `path`, flushes it to the device, renames it over `path`
// and flushes the folder: a reader, or the next launch after a crash, sees the old content
// or the new, never a mix. On failure the temporary is removed, the old file is untouched,
// and std::runtime_error names the path and the reason.
void replaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

// Appends `text` with a single write and flushes it, creating the file if needed. A file
// whose last line was cut short (no final '\n') gets its '\n' first, so the torn line stays
// one line that readers skip and `text` starts a line of its own; the result says whether
// that happened. Throws std::runtime_error naming the path and the reason.
bool appendToFile(const std::string& path, std::string_view text);

// As appendToFile, for files of whole lines that keep only their latest lines: when `line`
// would take the file past `limitBytes`, the file is replaced (as replaceFile does) by its
// newest complete lines that fit in half the limit, followed by `line` (a torn last line goes
// with the old ones). True when a torn last line was closed, as appendToFile says.
bool appendLineWithin(const std::string& path, std::string_view line, std::size_t limitBytes);

// Whether `fileName` is one of replaceFile's temporaries: "<name>.tmp-<pid>-<n>".
bool isTemporaryName(std::string_view fileName);

// Deletes the temporaries a killed run left in `folder`: regular files only, named as
// replaceFile names them (for `baseName` only, when it is not empty), written by a process
// that is no longer running. Returns how many went; a folder that cannot be listed is none.
int removeStaleTemporaries(const std::filesystem::path& folder, std::string_view baseName = {});

}  // namespace quarterturn::engine
