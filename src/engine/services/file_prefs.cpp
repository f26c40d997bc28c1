// Loading, setting aside what cannot be loaded, and writing through.
#include "engine/services/file_prefs.h"

#include <filesystem>

#include "engine/engine.h"
#include "engine/services/file_io.h"

namespace quarterturn::engine {

namespace {

// Far more damaged files than anyone keeps; past it something else is wrong with the folder.
constexpr int kMostSetAside = 1000;

}  // namespace

// The file is loaded here, before an engine is attached, so any line logged on the way is held by
// log_ until attach(). A missing file leaves the store empty and still writable.
FilePrefs::FilePrefs(const std::string& dataDirectory)
    : path_((std::filesystem::path(dataDirectory) / "prefs.txt").string()) {
  removeStaleTemporaries(std::filesystem::path(path_).parent_path(), "prefs.txt");
  FileRead file = readFile(path_, kSmallTextFileLimit);
  if (file.missing()) return;
  if (file.error) {
    setAside(" cannot be read: " + file.error.message());
    return;
  }
  try {
    // A throw from decodePrefs comes before the assignment, so a damaged file leaves values_ empty
    // instead of half filled.
    values_ = decodePrefs(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  } catch (const PrefsFormatError& e) {
    setAside(std::string(", ") + e.what());
  }
}

// The reason follows the quoted path directly, so each caller starts it with its own space or
// comma.
void FilePrefs::setAside(const std::string& reason) {
  const std::string where = "PREFS: '" + printablePath(path_) + "'" + reason;
  // Earlier damaged files are kept too: the first free number is taken.
  std::string aside;
  // With .unreadable-1 and .unreadable-2 taken, n = 3 fills aside, and that ends the loop.
  for (int n = 1; n <= kMostSetAside && aside.empty(); ++n) {
    const std::string candidate = path_ + ".unreadable-" + std::to_string(n);
    if (!nameTaken(candidate)) aside = candidate;
  }
  if (aside.empty()) {
    writable_ = false;
    log_.write(where + "; there is no free name to move it aside to (" +
               std::to_string(kMostSetAside) +
               " are taken), so preferences are not saved until the game is restarted");
    return;
  }
  if (const std::error_code error = renameFile(path_, aside)) {
    // The file is still at path_, so this stops the next setInt from replacing it.
    writable_ = false;
    log_.write(where + "; it cannot be moved aside (" + error.message() +
               "), so preferences are not saved until the game is restarted");
    return;
  }
  log_.write(where + "; moved aside to '" + printablePath(aside) +
             "', starting with no preferences");
}

// A missing key reads as 0, just like a stored 0; hasKey tells them apart.
std::int32_t FilePrefs::getInt(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void FilePrefs::setInt(std::string_view key, std::int32_t value) {
  values_.insert_or_assign(std::string(key), value);
  if (writable_) {
    // The whole map is encoded again on each call, even when one value changed or none did.
    const std::string text = encodePrefs(values_);
    try {
      replaceFile(path_,
                  std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& e) {
      log_.write(std::string("PREFS: ") + e.what() + "; the change is kept until the game closes");
    }
  }
  // Reached even when the write failed or was skipped, since the value in memory has changed;
  // before attach() nobody is told.
  if (engine_) engine_->observer().prefsWritten(key, value);
}

bool FilePrefs::hasKey(std::string_view key) const {
  return values_.contains(key);
}

std::vector<std::string> FilePrefs::keys() const {
  std::vector<std::string> k;
  k.reserve(values_.size());
  for (const auto& [key, v] : values_) k.push_back(key);
  return k;
}

// Only a pointer is kept, so the engine must outlive later setInt calls.
void FilePrefs::attach(Engine& engine) {
  engine_ = &engine;
  log_.attach(engine.log());
}

}  // namespace quarterturn::engine
