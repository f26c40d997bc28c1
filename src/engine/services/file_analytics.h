// host::Analytics standing in for the analytics SDK: progression events become JSON lines
// in a file in the data directory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine_service.h"
#include "engine/services/service_log.h"
#include "engine/services/settings.h"
#include "host/analytics.h"

namespace quarterturn::engine {

// The events file's size bound: past it, the oldest events go (see appendLineWithin).
inline constexpr std::size_t kEventsFileLimit = 256 * 1024;

// One line of the events file as FileAnalytics writes it (without its '\n').
struct EventLine {
  host::ProgressionStatus status;
  std::string name;
  long seq;
};
// nullopt for anything FileAnalytics would not have written, a line a crash cut short among
// them; readers skip such a line and go on with the next.
std::optional<EventLine> decodeEventLine(std::string_view line);

class FileAnalytics final : public host::Analytics, public EngineService {
 public:
  // Events go to <dataDirectory>/analytics-events.jsonl, which keeps the newest events within
  // `limitBytes`. The keys are read from `settings` by initialize(), as the SDK would take
  // them.
  FileAnalytics(Settings settings, const std::string& dataDirectory,
                std::size_t limitBytes = kEventsFileLimit);

  // Checks the keys (they are never logged or written) and sends what was held back. Only
  // the first call counts.
  void initialize() override;
  // Before initialize() the event is held; afterwards it is written at once. A write that
  // fails is logged and the event dropped.
  void progression(host::ProgressionStatus status, std::string_view name) override;

  void attach(Engine& engine) override;

  const std::string& eventsPath() const { return path_; }

 private:
  void send(host::ProgressionStatus status, std::string_view name);

  Settings settings_;
  std::string path_;
  std::size_t limitBytes_;
  bool initialized_ = false;
  std::vector<std::pair<host::ProgressionStatus, std::string>> held_;
  long sequence_ = 0;
  ServiceLog log_;
  Engine* engine_ = nullptr;
};

}  // namespace quarterturn::engine
