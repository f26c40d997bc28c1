// The social stand-in: start-up that ends on a later frame, failure on request, and the
// hide/show notice.
#include "engine/services/local_social.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "engine/engine.h"

namespace quarterturn::engine {
namespace {

namespace fs = std::filesystem;

class Recorder final : public Observer {
 public:
  void socialInitRequested() override { requestedAt.push_back(frame()); }
  void socialActivated() override { activatedAt.push_back(frame()); }
  // Gives -1 until an engine is attached; a request made before the first frame is stamped 0.
  long frame() const { return e ? e->frame() : -1; }
  Engine* e = nullptr;
  std::vector<long> requestedAt;
  std::vector<long> activatedAt;
};

// Asks for initialisation from its first per-frame step, as a component in a scene would.
class Asker final : public host::Component {
 public:
  // One static object, built on first use, serves both this and the virtual type().
  static const host::TypeInfo& typeInfo() {
    static const host::TypeInfo info{"Asker"};
    return info;
  }
  const host::TypeInfo& type() const override { return typeInfo(); }
  void onUpdate() override {
    // Updates come once per frame, so without this flag the component would ask again on each of
    // them.
    if (asked) return;
    asked = true;
    host::Social& social = host().social();
    // The callback holds this component and the service by reference, so both must still exist
    // when the answer arrives on a later frame. The empty second argument means no hide/show
    // callback.
    social.initialize([this, &social] { answers.push_back(social.isInitialized()); }, {});
  }
  bool asked = false;
  std::vector<bool> answers;  // isInitialized() as seen from the callback
};

class LocalSocialTest : public ::testing::Test {
 protected:
  // Takes the raw pointer before the move, which leaves the unique_ptr null. Calling it again
  // replaces the engine, and with it the earlier service, and points `local` and `seen` at the new
  // ones.
  void start(std::unique_ptr<LocalSocial> social) {
    local = social.get();
    EngineConfig c;
    c.social = std::move(social);
    e = std::make_unique<Engine>(std::move(c));
    seen.e = e.get();
    e->setObserver(&seen);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e->runFrame();
  }
  std::unique_ptr<Engine> e;
  LocalSocial* local = nullptr;
  Recorder seen;
};

TEST_F(LocalSocialTest, InitialisationEndsAtTheStartOfTheNextFrame) {
  start(std::make_unique<LocalSocial>());
  Asker& asker = e->createObject("fb").add<Asker>();
  frames(1);  // asks during frame 1
  EXPECT_TRUE(asker.asked);
  EXPECT_FALSE(e->social().isInitialized());
  EXPECT_TRUE(asker.answers.empty());
  frames(1);
  EXPECT_TRUE(e->social().isInitialized());
  // The callback saw true, so the state is updated before the callback runs.
  EXPECT_EQ(asker.answers, std::vector<bool>{true});
  EXPECT_EQ(seen.requestedAt, std::vector<long>{1});
  // Further frames must neither repeat the answer nor report another request.
  frames(3);
  EXPECT_EQ(asker.answers.size(), 1u);
  EXPECT_EQ(seen.requestedAt.size(), 1u);
  EXPECT_TRUE(e->logSink().lines().empty());
}

TEST_F(LocalSocialTest, FailsWhenToldAndStillAnswers) {
  // mkdtemp() replaces the X's in place, so it needs a writable string; running the lambda on the
  // spot lets `dir` itself stay const.
  const fs::path dir = [] {
    std::string name = (fs::temp_directory_path() / "qt-social-XXXXXX").string();
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a scratch directory");
    return fs::path(name);
  }();
  // Opening the stream truncates the file, so each call replaces the settings of the case before.
  // The variables are copied into the lookup, which therefore does not depend on this call's
  // arguments.
  const auto withSettings = [&](std::string fileText,
                                std::map<std::string, std::string, std::less<>> env) {
    std::ofstream(dir / "settings.conf") << fileText;
    return std::make_unique<LocalSocial>(Settings::load(
        dir / "settings.conf", [env](std::string_view name) -> std::optional<std::string> {
          auto it = env.find(name);
          return it == env.end() ? std::nullopt : std::optional(it->second);
        }));
  };
  const char* kFailed = "SOCIAL: initialisation failed, as configured";
  const char* kUnclear =
      "SOCIAL: the setting social.fail is neither yes nor no; initialisation will succeed";
  // `make` is a factory and not a finished object because the cases share one settings.conf: each
  // service has to be built while its own text is in the file.
  const struct {
    const char* why;
    std::function<std::unique_ptr<LocalSocial>()> make;
    bool initialised;
    std::vector<std::string> log;
  } cases[] = {
      {"constructor flag", [] { return std::make_unique<LocalSocial>(true); }, false, {kFailed}},
      {"settings file", [&] { return withSettings("social.fail = yes\n", {}); }, false, {kFailed}},
      {"environment over the file",
       [&] {
         return withSettings("social.fail = 0\n", {{"QUARTERTURN_SOCIAL_FAIL", "1"}});
       },
       false,
       {kFailed}},
      {"set to no", [&] { return withSettings("social.fail = off\n", {}); }, true, {}},
      {"not a yes or no",
       [&] { return withSettings("social.fail = sometimes\n", {}); },
       true,
       {kUnclear}},
  };
  for (const auto& c : cases) {
    start(c.make());
    std::vector<bool> answers;
    e->social().initialize([&] { answers.push_back(e->social().isInitialized()); }, {});
    // One frame is enough for the answer; the second would expose a callback that runs twice.
    frames(2);
    EXPECT_EQ(e->social().isInitialized(), c.initialised) << c.why;
    // A failed start still calls back, once, with isInitialized() false, so a game waiting for the
    // answer is not left hanging.
    EXPECT_EQ(answers, std::vector<bool>{c.initialised}) << c.why;
    EXPECT_EQ(seen.requestedAt.size(), 1u) << c.why;  // asked once, whatever the outcome
    EXPECT_EQ(e->logSink().lines(), c.log) << c.why;
    // The recorder lives as long as the test while each case gets a new engine, so its count has
    // to be reset by hand.
    seen.requestedAt.clear();
  }
  fs::remove_all(dir);
}

TEST_F(LocalSocialTest, AskingAgainWhilePendingIsOneRequest) {
  start(std::make_unique<LocalSocial>());
  int first = 0, second = 0;
  std::vector<bool> hidden;
  e->social().initialize([&] { ++first; }, [&](bool shown) { hidden.push_back(shown); });
  // The later request takes over the callbacks of the pending one: only `second` is answered, and
  // the observer hears of a single request, at frame 0.
  e->social().initialize([&] { ++second; }, {});
  frames(2);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(seen.requestedAt, std::vector<long>{0});
  local->setGameShown(false);  // the latest request brought no hide/show callback
  EXPECT_TRUE(hidden.empty());
}

TEST_F(LocalSocialTest, HideAndShowReachTheGameOnceItHasAsked) {
  start(std::make_unique<LocalSocial>());
  // This notice is lost, not queued: three calls are made to setGameShown(), but only the two
  // after initialize() are heard.
  local->setGameShown(false);  // nobody to tell yet
  std::vector<bool> heard;
  // An empty first callback is allowed, and the frame below completes the request without calling
  // it.
  e->social().initialize({}, [&](bool shown) { heard.push_back(shown); });
  local->setGameShown(false);  // while the request is pending, too
  frames(1);
  local->setGameShown(true);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(LocalSocialTest, AFailingHideShowCallbackIsLoggedNotThrown) {
  start(std::make_unique<LocalSocial>());
  // The hide/show callback is active as soon as it is registered, so no frame has to run before it
  // is made to throw.
  e->social().initialize({}, [](bool) { throw host::MissingObject("the listener is gone"); });
  EXPECT_NO_THROW(local->setGameShown(false));
  EXPECT_EQ(e->logSink().lines(),
            (std::vector<std::string>{
                "ENGINE: the social SDK's hide/show callback failed: the listener is gone"}));
}

}  // namespace
}  // namespace quarterturn::engine
