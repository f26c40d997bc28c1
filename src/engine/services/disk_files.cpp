// Reads throw, as host::Files promises; replacement is the crash-safe one from file_io.
#include "engine/services/disk_files.h"

#include <filesystem>
#include <stdexcept>

#include "engine/services/file_io.h"

namespace quarterturn::engine {

DiskFiles::DiskFiles(std::string dataPath) : dataPath_(std::move(dataPath)) {
  // The folder the game's files land in, which is not dataPath_ itself when it lacks the '/'.
  removeStaleTemporaries(std::filesystem::path(dataPath_ + "game.dat").parent_path());
}

bool DiskFiles::exists(const std::string& path) const {
  return pathExists(path);  // false for a path holding a NUL, which names some shorter one
}

std::vector<std::uint8_t> DiskFiles::read(const std::string& path) const {
  FileRead file = readFile(path);
  if (file.error) throw std::runtime_error("cannot read '" + path + "': " + file.error.message());
  return std::move(file.bytes);
}

void DiskFiles::replace(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  replaceFile(path, bytes);
}

}  // namespace quarterturn::engine
