// host::Prefs kept in a file in the data directory, written through on every change.
#pragma once

#include <string>

#include "engine/engine_service.h"
#include "engine/services/prefs_format.h"
#include "engine/services/service_log.h"
#include "host/prefs.h"

namespace quarterturn::engine {

class FilePrefs final : public host::Prefs, public EngineService {
 public:
  // Reads <dataDirectory>/prefs.txt at once. A file that cannot be read is renamed to
  // prefs.txt.unreadable-<n> (kept for whoever wants to look at it) and the store starts
  // empty; the one log line that says so is written when the engine attaches.
  explicit FilePrefs(const std::string& dataDirectory);

  std::int32_t getInt(std::string_view key) const override;
  // Keeps the value and replaces the file at once. A failed write is logged and the value
  // lives on in memory: losing a preference must not stop the game.
  void setInt(std::string_view key, std::int32_t value) override;
  bool hasKey(std::string_view key) const override;
  std::vector<std::string> keys() const override;

  void attach(Engine& engine) override;

  const std::string& path() const { return path_; }

 private:
  void setAside(const std::string& reason);

  std::string path_;
  PrefsValues values_;
  ServiceLog log_;
  Engine* engine_ = nullptr;
  // An unreadable file that could not be moved aside is never written over.
  bool writable_ = true;
};

}  // namespace quarterturn::engine
