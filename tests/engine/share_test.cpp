// The share service as the game reaches it: each text reported to the observer, then handed
// to the platform, whose answer the game reads back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/memory_services.h"

namespace quarterturn::engine {
namespace {

// Follows a text from the game's share call through the engine, which tells the observer first and
// the platform second, and follows the platform's answer back. The platform double holds a
// reference to the watcher and notes how much it had seen, which turns the order of the two calls
// into numbers. A second test covers the service used when no platform is configured.
class Watcher final : public Observer {
 public:
  void textShared(std::string_view text) override { seen.emplace_back(text); }
  std::vector<std::string> seen;
};

// A platform that says how much the observer had seen when the text reached it.
class Platform final : public host::Share {
 public:
  explicit Platform(const Watcher& watcher) : watcher_(watcher) {}
  void share(const std::string& text) override {
    reached.push_back(text);
    seenBefore.push_back(watcher_.seen.size());
  }
  host::ShareResult lastResult() const override { return answer; }
  host::ShareResult answer = host::ShareResult::Pending;
  std::vector<std::string> reached;
  std::vector<std::size_t> seenBefore;

 private:
  const Watcher& watcher_;
};

TEST(Share, EachTextIsReportedThenHandedToThePlatformWhoseAnswerTheGameReads) {
  Watcher watcher;
  auto platform = std::make_unique<Platform>(watcher);
  // Ownership moves into the engine below; the reference stays usable for as long as the engine
  // lives.
  Platform& p = *platform;
  EngineConfig c;
  c.share = std::move(platform);
  Engine e(std::move(c));
  e.setObserver(&watcher);
  // Calls go through the host interface, as game code would make them.
  host::Host& host = e;
  const std::string text = "Quarter Turn 2027-01-05 \u2014 3 stars, 5 swipes, par 5";
  host.share().share(text);
  host.share().share("again");
  EXPECT_EQ(watcher.seen, (std::vector<std::string>{text, "again"}));
  EXPECT_EQ(p.reached, watcher.seen);
  // Handing the text over before reporting it would give 0 and 1 here.
  EXPECT_EQ(p.seenBefore, (std::vector<std::size_t>{1, 2}));
  // The answer changes without a new share, so a result stored at the time of sharing would fail
  // this loop.
  for (const auto answer : {host::ShareResult::Pending, host::ShareResult::Shared,
                            host::ShareResult::Cancelled, host::ShareResult::Failed}) {
    p.answer = answer;
    EXPECT_EQ(host.share().lastResult(), answer);
  }
}

TEST(Share, WithoutAPlatformTheTextIsKeptAndReadsAsCopied) {
  Engine e;
  Watcher watcher;
  e.setObserver(&watcher);
  EXPECT_EQ(e.share().lastResult(), host::ShareResult::None);
  e.share().share("a day's result");
  EXPECT_EQ(e.share().lastResult(), host::ShareResult::Copied);
  EXPECT_EQ(watcher.seen, std::vector<std::string>{"a day's result"});

  RecordingShare kept;
  kept.answer = host::ShareResult::Failed;
  kept.share("one");
  kept.share("two");
  EXPECT_EQ(kept.texts, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(kept.lastResult(), host::ShareResult::Failed);
}

}  // namespace
}  // namespace quarterturn::engine
