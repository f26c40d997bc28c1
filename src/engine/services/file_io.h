// The file system as the engine sees it: whole-file reads, appends and crash-safe
// replacement, with errors that name the path, and the few questions its services ask.
//
// Two builds of it, and the build links one into each program (src/engine/CMakeLists.txt):
// file_io_disk.cpp on the real file system (every native program and the runner under Node),
// and the web page's own store (src/web/stored_files.cpp), which keeps the files in memory
// and the save folder in the browser's storage. Only printablePath and
// appendLineWithin (file_io.cpp) are shared. Whatever the engine reads or writes goes through
// here: the page links no file system, and a direct call to the system there meets only
// Emscripten's empty stand-ins, which answer as if it had worked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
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
// file_too_large, so a stray huge file costs nothing. Only a regular file is read: a folder
// is is_a_directory, and a FIFO, socket or device "not a regular file", found before the
// path is opened for reading, so none of them can keep the caller waiting.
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

// Whether something is at `path`, following links (a dangling link is nothing).
bool pathExists(const std::string& path);

// Whether `path` is taken as a name: by a file, a folder or a link, dangling or not. A path
// that cannot be checked counts as taken, so nothing is written over what could not be seen.
bool nameTaken(const std::string& path);

// The size of the regular file at `path` (following links); nothing for a folder, a missing
// file, or a path that cannot be checked.
std::optional<std::uintmax_t> regularFileSize(const std::string& path);

// Renames `from` to `to`, replacing a file there; the error when it could not.
std::error_code renameFile(const std::string& from, const std::string& to);

// Makes the folder `path` with its parents; fine when it is there, not_a_directory when a file
// holds its name.
std::error_code makeFolders(const std::string& path);

// A new, empty folder of its own for one run (ends with '/'), and its removal with everything
// in it. Throws std::runtime_error when no folder can be made.
std::string makeTemporaryFolder();
void removeFolder(const std::string& path);

// Whether `fileName` is one of replaceFile's temporaries: "<name>.tmp-<pid>-<n>".
bool isTemporaryName(std::string_view fileName);

// Deletes the temporaries a killed run left in `folder`: regular files only, named as
// replaceFile names them (for `baseName` only, when it is not empty), written by a process
// that is no longer running. Returns how many went; a folder that cannot be listed is none.
int removeStaleTemporaries(const std::filesystem::path& folder, std::string_view baseName = {});

}  // namespace quarterturn::engine
