// Services kept in memory: what the engine uses when a front end supplies nothing else
// (tests, tools). They behave like the real ones except that nothing outlives the process.
#pragma once

#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/draw_in_range.h"
#include "host/analytics.h"
#include "host/files.h"
#include "host/prefs.h"
#include "host/random.h"
#include "host/share.h"
#include "host/social.h"

namespace quarterturn::engine {

class MemoryPrefs final : public host::Prefs {
 public:
  std::int32_t getInt(std::string_view key) const override {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
  }
  void setInt(std::string_view key, std::int32_t value) override {
    values_.insert_or_assign(std::string(key), value);
  }
  bool hasKey(std::string_view key) const override { return values_.contains(key); }
  std::vector<std::string> keys() const override {
    std::vector<std::string> k;
    for (const auto& [key, v] : values_) k.push_back(key);
    return k;
  }

 private:
  std::map<std::string, std::int32_t, std::less<>> values_;
};

class MemoryFiles final : public host::Files {
 public:
  explicit MemoryFiles(std::string dataPath = "/data/") : dataPath_(std::move(dataPath)) {}
  std::string dataPath() const override { return dataPath_; }
  bool exists(const std::string& path) const override { return files_.contains(path); }
  std::vector<std::uint8_t> read(const std::string& path) const override {
    auto it = files_.find(path);
    if (it == files_.end()) throw std::runtime_error("cannot read '" + path + "': no such file");
    return it->second;
  }
  void replace(const std::string& path, const std::vector<std::uint8_t>& bytes) override {
    files_[path] = bytes;
  }
  // Every file held, by path: for tests that compare what a session wrote.
  const std::map<std::string, std::vector<std::uint8_t>>& all() const { return files_; }

 private:
  std::string dataPath_;
  std::map<std::string, std::vector<std::uint8_t>> files_;
};

class SeededRandom final : public host::Random {
 public:
  explicit SeededRandom(std::uint64_t seed) : gen_(seed) {}
  int range(int minInclusive, int maxExclusive) override {
    if (maxExclusive <= minInclusive) return minInclusive;
    return drawInRange(gen_, minInclusive, maxExclusive - 1);
  }

 private:
  std::mt19937_64 gen_;
};

// Keeps the progression events it is sent, in order.
class RecordingAnalytics final : public host::Analytics {
 public:
  struct Sent {
    host::ProgressionStatus status;
    std::string name;
  };
  void initialize() override { ++initializations; }
  void progression(host::ProgressionStatus status, std::string_view name) override {
    sent.push_back({status, std::string(name)});
  }
  int initializations = 0;
  std::vector<Sent> sent;
};

// A social SDK that initialises at once and succeeds.
class ImmediateSocial final : public host::Social {
 public:
  bool isInitialized() const override { return initialized_; }
  void initialize(std::function<void()> onInitialized,
                  std::function<void(bool)> onHideShow) override {
    initialized_ = true;
    hideShow = std::move(onHideShow);
    if (onInitialized) onInitialized();
  }
  void activateApp() override { ++activations; }
  int activations = 0;
  std::function<void(bool)> hideShow;

 private:
  bool initialized_ = false;
};

// Keeps every text it is given and answers at once, as a clipboard does.
class RecordingShare final : public host::Share {
 public:
  void share(const std::string& text) override {
    texts.push_back(text);
    result_ = answer;
  }
  host::ShareResult lastResult() const override { return result_; }
  host::ShareResult answer = host::ShareResult::Copied;
  std::vector<std::string> texts;

 private:
  host::ShareResult result_ = host::ShareResult::None;
};

}  // namespace quarterturn::engine
