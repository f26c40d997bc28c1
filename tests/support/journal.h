// Services and an observer that write what happens, in order, into one journal, so a test
// can check the order of a sequence's effects across services.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/memory_services.h"

namespace quarterturn::testing {

using Journal = std::vector<std::string>;

// Journals writes and keeps the values in memory. Reads leave no entry, so a test sees just what
// changed the prefs.
class JournalPrefs final : public host::Prefs {
 public:
  explicit JournalPrefs(Journal& j) : j_(j) {}
  std::int32_t getInt(std::string_view key) const override { return inner_.getInt(key); }
  void setInt(std::string_view key, std::int32_t value) override {
    // Written even when the value is unchanged: setting "k" to 3 twice gives "prefs k 3" twice.
    j_.push_back("prefs " + std::string(key) + " " + std::to_string(value));
    inner_.setInt(key, value);
  }
  bool hasKey(std::string_view key) const override { return inner_.hasKey(key); }
  std::vector<std::string> keys() const override { return inner_.keys(); }

 private:
  Journal& j_;
  engine::MemoryPrefs inner_;
};

class JournalFiles final : public host::Files {
 public:
  JournalFiles(Journal& j, std::string dataPath) : j_(j), inner_(std::move(dataPath)) {}
  std::string dataPath() const override { return inner_.dataPath(); }
  bool exists(const std::string& path) const override { return inner_.exists(path); }
  std::vector<std::uint8_t> read(const std::string& path) const override {
    return inner_.read(path);
  }
  void replace(const std::string& path, const std::vector<std::uint8_t>& bytes) override {
    // Throws before the journal and the memory are touched, so a failed save leaves no "save"
    // entry and the earlier bytes stay readable.
    if (failWrites) throw std::runtime_error("cannot write '" + path + "': disk full");
    j_.push_back("save " + path);
    inner_.replace(path, bytes);
  }
  // Public so a test can switch it on and off mid-run through JournaledEngine::files.
  bool failWrites = false;

 private:
  Journal& j_;
  engine::MemoryFiles inner_;
};

class JournalAnalytics final : public host::Analytics {
 public:
  explicit JournalAnalytics(Journal& j) : j_(j) {}
  void initialize() override { j_.push_back("analytics init"); }
  void progression(host::ProgressionStatus s, std::string_view name) override {
    j_.push_back(std::string("analytics ") +
                 (s == host::ProgressionStatus::Start ? "start " : "complete ") +
                 std::string(name));
  }

 private:
  Journal& j_;
};

// A social SDK whose initialisation the test completes, with success or failure.
class JournalSocial final : public host::Social {
 public:
  explicit JournalSocial(Journal& j) : j_(j) {}
  bool isInitialized() const override { return initialized; }
  // Keeps both callbacks without calling either; the game stays uninitialised until the test calls
  // finish.
  void initialize(std::function<void()> done, std::function<void(bool)> hideShow) override {
    j_.push_back("social initialize");
    onDone = std::move(done);
    onHideShow = std::move(hideShow);
  }
  void activateApp() override { j_.push_back("social activate"); }
  // The flag is set before the callback runs, so a callback that asks isInitialized sees the
  // outcome. Before initialize there is no callback, and only the flag changes. The callback is
  // kept, so a second finish calls it again.
  void finish(bool ok) {
    initialized = ok;
    if (onDone) onDone();
  }
  bool initialized = false;
  std::function<void()> onDone;
  std::function<void(bool)> onHideShow;

 private:
  Journal& j_;
};

// Entries carry the node's name rather than its identity, so two nodes of the same name can't be
// told apart in the journal.
class JournalObserver final : public engine::Observer {
 public:
  explicit JournalObserver(Journal& j) : j_(j) {}
  void triggerSet(const engine::Node& n, std::string_view t) override {
    j_.push_back("trigger " + n.name() + " " + std::string(t));
  }
  void effectStarted(const engine::Node& n) override { j_.push_back("effect " + n.name()); }
  void activeChanged(const engine::Node& n, bool on) override {
    j_.push_back("active " + n.name() + (on ? " true" : " false"));
  }
  void sceneActivated(int index, std::string_view name) override {
    j_.push_back("scene " + std::to_string(index) + " " + std::string(name));
  }

 private:
  Journal& j_;
};

// An engine whose services all write into `journal`; the log goes there too.
struct JournaledEngine {
  // Every service holds a reference to the journal and the log listener captures this, so the
  // struct must stay where it was built; moving it would leave them pointing at the old one.
  explicit JournaledEngine(std::string dataPath = "/data/") {
    engine::EngineConfig c;
    auto p = std::make_unique<JournalPrefs>(journal);
    auto f = std::make_unique<JournalFiles>(journal, std::move(dataPath));
    auto a = std::make_unique<JournalAnalytics>(journal);
    auto s = std::make_unique<JournalSocial>(journal);
    // Taken before the moves below empty the unique_ptrs. The engine's side owns the services from
    // then on, and these pointers only let a test reach the failure switch and the social
    // callbacks.
    files = f.get();
    social = s.get();
    c.prefs = std::move(p);
    c.files = std::move(f);
    c.analytics = std::move(a);
    c.social = std::move(s);
    e = std::make_unique<engine::Engine>(std::move(c));
    e->setObserver(&observer);
    e->logSink().setListener(
        [this](std::string_view l) { journal.push_back("log " + std::string(l)); });
  }
  Journal journal;
  // Declared after journal because it binds to it on construction.
  JournalObserver observer{journal};
  JournalFiles* files = nullptr;
  JournalSocial* social = nullptr;
  // Declared last so that it is destroyed first, while the journal and observer it may still write
  // to are alive.
  std::unique_ptr<engine::Engine> e;
};

}  // namespace quarterturn::testing
