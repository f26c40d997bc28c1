// The analytics stand-in: events held until initialisation, one JSON line each, and keys
// that never leave the settings.
#include "engine/services/file_analytics.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/engine.h"

#include "support/scratch_files.h"

namespace quarterturn::engine {
namespace {

namespace fs = std::filesystem;
using host::ProgressionStatus;
using quarterturn::testing::contentOf;
using quarterturn::testing::makeScratchDirectory;

// Checks the service that records progression events as JSON lines in analytics-events.jsonl.
// start() loads settings from a settings file and a made-up environment, gives the service to a
// new engine and attaches a Recorder. An event can then be followed in three places: the file, the
// observer and the engine's log. Events reported before initialize() are held back and written by
// it, and later ones are written as they come. decodeEventLine reads the lines back, which shows
// that a line stands on its own.
EnvironmentLookup environment(std::map<std::string, std::string, std::less<>> vars) {
  return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
    // The map's std::less<> lets find take the string_view as it is, without building a
    // std::string.
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

class Recorder final : public Observer {
 public:
  void analyticsSent(bool complete, std::string_view name) override {
    // Turns the flag and the name into one string, so a test can compare kinds, names and order in
    // a single list.
    sent.push_back((complete ? "complete " : "start ") + std::string(name));
  }
  std::vector<std::string> sent;
};

class FileAnalyticsTest : public ::testing::Test {
 protected:
  ~FileAnalyticsTest() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  // An engine whose analytics write into `dataDirectory`, with the keys the environment has.
  void start(std::map<std::string, std::string, std::less<>> env, std::string dataDirectory) {
    EngineConfig c;
    c.analytics = std::make_unique<FileAnalytics>(
        Settings::load(dir / "settings.conf", environment(std::move(env))), dataDirectory);
    // The new engine is complete before the assignment destroys the one from an earlier start().
    e = std::make_unique<Engine>(std::move(c));
    e->setObserver(&seen);
  }
  // Starts with both keys and the scratch folder unless told otherwise. kKeys must be static, as a
  // default argument cannot use a member of the object.
  void start(std::map<std::string, std::string, std::less<>> env = kKeys) {
    start(std::move(env), dir.string());
  }
  host::Analytics& analytics() { return e->analytics(); }
  std::string events() { return contentOf(dir / "analytics-events.jsonl"); }

  inline static const std::map<std::string, std::string, std::less<>> kKeys{
      {"QUARTERTURN_ANALYTICS_GAME_KEY", "gk-5f1e0c2a"},
      {"QUARTERTURN_ANALYTICS_SECRET_KEY", "sk-93d7b4e8"}};
  const fs::path dir = makeScratchDirectory("qt-analytics");
  // Declared before e and so destroyed after it: the engine holds this observer's address.
  Recorder seen;
  std::unique_ptr<Engine> e;
};

TEST_F(FileAnalyticsTest, EventsBeforeInitialisationAreSentInOrderRightAfterIt) {
  start();
  analytics().progression(ProgressionStatus::Start, "Level3");
  analytics().progression(ProgressionStatus::Complete, "Level 3");
  // Held events leave no trace yet, neither a file nor a call to the observer.
  EXPECT_FALSE(fs::exists(dir / "analytics-events.jsonl"));
  EXPECT_TRUE(seen.sent.empty());

  analytics().initialize();
  EXPECT_EQ(events(),
            "{\"status\":\"start\",\"name\":\"Level3\",\"seq\":1}\n"
            "{\"status\":\"complete\",\"name\":\"Level 3\",\"seq\":2}\n");
  EXPECT_EQ(seen.sent, (std::vector<std::string>{"start Level3", "complete Level 3"}));

  analytics().initialize();  // a second start-up changes nothing
  analytics().progression(ProgressionStatus::Start, "Level4");
  EXPECT_EQ(seen.sent.back(), "start Level4");
  // Number 3 follows on from the two held events, so the second initialize() neither started the
  // count again nor sent them twice.
  EXPECT_TRUE(events().ends_with("{\"status\":\"start\",\"name\":\"Level4\",\"seq\":3}\n"));
  EXPECT_TRUE(e->logSink().lines().empty());
}

TEST_F(FileAnalyticsTest, NamesAreEscapedSoEachEventStaysOneLine) {
  start();
  analytics().initialize();
  // Each pair holds a raw name and the JSON string expected for it, quotes included. F0 9F 98
  // could still have become a character, so the three bytes give one replacement; in ED A0 80 the
  // second byte may not follow the first, so each byte gives its own.
  const std::pair<std::string, std::string> cases[] = {
      {"say \"hi\"", R"("say \"hi\"")"},
      {"back\\slash", R"("back\\slash")"},
      {"two\nlines\r", R"("two\nlines\r")"},
      {std::string("tab\t\x01\x1f", 6), R"("tab\t\u0001\u001f")"},
      {"Niveau \xC3\xA9t\xC3\xA9", "\"Niveau \xC3\xA9t\xC3\xA9\""},
      // Not UTF-8: the line must still be JSON that readers take.
      {"cut \xC3", "\"cut \xEF\xBF\xBD\""},
      // One replacement for each longest start of a character that cannot go on; the byte
      // that broke it starts afresh.
      {"\xF0\x9F\x98\x80 \x7f", "\"\xF0\x9F\x98\x80 \x7f\""},
      {"\x80x", "\"\xEF\xBF\xBDx\""},
      {"\xE2\x82x", "\"\xEF\xBF\xBDx\""},
      {"a\xF0\x9F\x98", "\"a\xEF\xBF\xBD\""},
      {"\xC0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                    // overlong
      {"\xE0\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},    // overlong
      {"\xED\xA0\x80z", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz\""},  // a surrogate
      {"\xF4\x90\x80\x80",
       "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // past U+10FFFF
      {"\xF5\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  std::string expected;
  int seq = 0;
  for (const auto& [name, json] : cases) {
    analytics().progression(ProgressionStatus::Start, name);
    // The cases share one service and one file, so the numbers run on from 1 across them.
    expected += R"({"status":"start","name":)" + json + ",\"seq\":" + std::to_string(++seq) + "}\n";
  }
  EXPECT_EQ(events(), expected);
  std::size_t lines = 0;
  for (std::size_t at = 0, end; (end = expected.find('\n', at)) != std::string::npos;
       at = end + 1) {
    EXPECT_TRUE(decodeEventLine(std::string_view(expected).substr(at, end - at)));
    ++lines;
  }
  // A raw line break left in a name, as in the "two lines" case, would make this count too high.
  EXPECT_EQ(lines, std::size(cases));
}

TEST_F(FileAnalyticsTest, KeysAppearNowhereButTheSettings) {
  std::ofstream(dir / "settings.conf")
      << "analytics.game_key = gk-from-file-77\nanalytics.secret_key = sk-from-file-88\n";
  // The first round has keys only in the settings file; in the second the environment holds keys
  // as well.
  for (const auto& env : {std::map<std::string, std::string, std::less<>>{}, kKeys}) {
    start(env);
    // One event goes before initialize() and one after, so both the held and the direct way into
    // the file are searched.
    analytics().progression(ProgressionStatus::Start, "Level1");
    analytics().initialize();
    analytics().progression(ProgressionStatus::Complete, "Level 1");
    e->runFrame();
    // Prefixes and inner parts are searched for, not whole keys, so a shortened or split key is
    // found too.
    for (const char* secret : {"gk-", "sk-", "5f1e0c2a", "93d7b4e8", "from-file"}) {
      for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.path().filename() == "settings.conf") continue;
        EXPECT_EQ(contentOf(entry.path()).find(secret), std::string::npos)
            << secret << " in " << entry.path();
      }
      for (const std::string& line : e->logSink().lines())
        EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in the log: " << line;
    }
    // With no complaint about a missing key, the keys were found in both rounds, so the search
    // above was made with keys in use.
    EXPECT_TRUE(e->logSink().lines().empty());
  }
}

TEST_F(FileAnalyticsTest, MissingKeysAreSaidOnceAndEventsStillFlow) {
  const struct {
    std::map<std::string, std::string, std::less<>> env;
    // With both keys missing only the game key is named, so one line is enough in each case.
    const char* line;
  } cases[] = {
      {{}, "ANALYTICS: no game key configured"},
      {{{"QUARTERTURN_ANALYTICS_SECRET_KEY", "sk-only"}}, "ANALYTICS: no game key configured"},
      {{{"QUARTERTURN_ANALYTICS_GAME_KEY", "gk-only"}}, "ANALYTICS: no secret key configured"},
  };
  for (const auto& c : cases) {
    // The fixture is shared by the cases and the service appends, so the last case's events have
    // to go first.
    fs::remove(dir / "analytics-events.jsonl");
    seen.sent.clear();
    start(c.env);
    analytics().initialize();
    // The repeated call must not log the missing key again.
    analytics().initialize();
    analytics().progression(ProgressionStatus::Start, "Level2");
    EXPECT_EQ(e->logSink().lines(), (std::vector<std::string>{c.line}));
    EXPECT_EQ(events(), "{\"status\":\"start\",\"name\":\"Level2\",\"seq\":1}\n") << c.line;
    EXPECT_EQ(seen.sent, (std::vector<std::string>{"start Level2"}));
  }
}

TEST_F(FileAnalyticsTest, AFailedWriteIsOneLineAndTheGameGoesOn) {
  // With a file in the folder's place, opening anything below it fails with "Not a directory",
  // even for root.
  std::ofstream(dir / "plain") << "a file where the folder should be";
  const std::string path = (dir / "plain" / "analytics-events.jsonl").string();
  start(kKeys, (dir / "plain").string());
  analytics().initialize();
  analytics().progression(ProgressionStatus::Start, "Level1");
  analytics().progression(ProgressionStatus::Complete, "Level 1");
  // One line for each lost event, with its number. The second is event 2, so a failed write uses
  // up its number.
  EXPECT_EQ(
      e->logSink().lines(),
      (std::vector<std::string>{
          "ANALYTICS: cannot append to '" + path + "': Not a directory; event 1 is dropped",
          "ANALYTICS: cannot append to '" + path + "': Not a directory; event 2 is dropped"}));
  EXPECT_TRUE(seen.sent.empty()) << "nothing was sent";
}

// Splits at '\n' and keeps a last piece that lacks one: "a\nb" gives "a" and "b", while "a\n"
// gives just "a" and empty text gives nothing.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));  // torn, without its '\n'
  return lines;
}

TEST_F(FileAnalyticsTest, ATornLastLineIsClosedSoTheNextEventStandsOnItsOwn) {
  const std::string good = R"({"status":"start","name":"Level3","seq":1})";
  const std::string torn = R"({"status":"complete","na)";
  // Stands for a file whose last write was broken off: one whole line, then the start of another
  // with no line break.
  std::ofstream(dir / "analytics-events.jsonl", std::ios::binary) << good << '\n' << torn;
  start();
  analytics().initialize();
  analytics().progression(ProgressionStatus::Start, "Level4");
  const std::vector<std::string> lines = linesOf(events());
  // The torn text stays as it was and only gains a line break. Without that, Level4 would be
  // joined to it and be lost to readers as well. Its number is 1, as the count belongs to the run
  // and not to the file.
  ASSERT_EQ(lines, (std::vector<std::string>{good, torn,
                                             R"({"status":"start","name":"Level4","seq":1})"}));
  EXPECT_TRUE(events().ends_with("\n"));
  EXPECT_TRUE(decodeEventLine(lines[0]));
  EXPECT_FALSE(decodeEventLine(lines[1])) << "readers skip it";
  const std::optional<EventLine> next = decodeEventLine(lines[2]);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->name, "Level4");
  EXPECT_EQ(seen.sent, std::vector<std::string>{"start Level4"});
  EXPECT_EQ(e->logSink().lines(),
            std::vector<std::string>{"ANALYTICS: '" + (dir / "analytics-events.jsonl").string() +
                                     "' ended in a line cut short; it is closed before event 1, "
                                     "and readers skip it"});
  analytics().progression(ProgressionStatus::Start, "Level5");
  EXPECT_EQ(e->logSink().lines().size(), 1u) << "said once: the file ends whole now";
}

TEST_F(FileAnalyticsTest, TheFileKeepsItsNewestEventsWithinItsLimit) {
  constexpr std::size_t kLimit = 1024;
  // An old line and a torn one to begin with: both go at the first trim.
  std::ofstream(dir / "analytics-events.jsonl", std::ios::binary)
      << R"({"status":"start","name":"Old","seq":7})" << '\n'
      << R"({"status":"sta)";
  EngineConfig c;
  c.analytics = std::make_unique<FileAnalytics>(Settings(), dir.string(), kLimit);
  e = std::make_unique<Engine>(std::move(c));
  analytics().initialize();
  std::size_t largest = 0;
  // The 80 lines are 43 or 45 bytes long, 3582 in all, more than three times the limit, so the
  // file has to be trimmed more than once.
  for (int i = 1; i <= 80; ++i) {
    analytics().progression(ProgressionStatus::Start, "Level" + std::to_string(i));
    // Measured after each event, since the size at the end would not show the limit being passed
    // on the way.
    largest = std::max(largest, events().size());
  }
  EXPECT_LE(largest, kLimit);
  // The file must at some point grow beyond 768 bytes.
  EXPECT_GT(largest, kLimit * 3 / 4) << "trimmed far more often than needed";
  const std::vector<std::string> lines = linesOf(events());
  ASSERT_FALSE(lines.empty());
  // One less than the number the first kept line must have: with 20 lines left this is 60, and the
  // loop expects 61 to 80.
  long seq = 80 - static_cast<long>(lines.size());
  for (const std::string& line : lines) {
    const std::optional<EventLine> event = decodeEventLine(line);
    ASSERT_TRUE(event) << line;
    EXPECT_EQ(event->seq, ++seq) << "the newest events, none missing in between";
  }
  EXPECT_EQ(seq, 80);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
      << "no temporary is left from the rewrites";
  // No game key, and the torn line closed at the first event.
  ASSERT_EQ(e->logSink().lines().size(), 2u);
  EXPECT_NE(e->logSink().lines()[1].find("ended in a line cut short"), std::string::npos);
}

TEST(DecodeEventLine, ReadsOnlyWhatTheServiceWrites) {
  const std::optional<EventLine> complete =
      decodeEventLine(R"({"status":"complete","name":"Level \"3\"\n","seq":12})");
  ASSERT_TRUE(complete);
  EXPECT_EQ(complete->status, ProgressionStatus::Complete);
  EXPECT_EQ(complete->name, "Level \"3\"\n");
  EXPECT_EQ(complete->seq, 12);
  // Each of these breaks a rule: the object must be whole, with a known status, a text name and a
  // whole seq of at least 1. A missing or extra member, a second object behind the first, another
  // JSON type or an empty line is refused too.
  for (const char* other : {
           R"({"status":"start","name":"Level3","seq":1)",  // cut short
           R"({"status":"start","name":"Lev)",
           R"({"status":"begin","name":"Level3","seq":1})",
           R"({"status":"start","name":3,"seq":1})",
           R"({"status":"start","name":"Level3","seq":0})",
           R"({"status":"start","name":"Level3","seq":1.5})",
           R"({"status":"start","name":"Level3"})",
           R"({"status":"start","name":"Level3","seq":1,"extra":0})",
           R"({"status":"start","name":"Level3","seq":1}{"status":"start")",
           R"(["start","Level3",1])",
           "",
       })
    EXPECT_FALSE(decodeEventLine(other)) << other;
}

}  // namespace
}  // namespace quarterturn::engine
