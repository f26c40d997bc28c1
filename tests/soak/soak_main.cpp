// quarterturn-soak: the headless game played for a long time on seeded random input, to show
// that a frame costs the same after a hundred thousand scene loads as after the first, and
// what each load leaves behind.
//
// Input is what a player's fingers and the platform give: presses and releases anywhere,
// swipes at the pieces, taps at the centres of the buttons shown (PLAY, CONTINUE, NEXT,
// AGAIN, the tutorial's), the social SDK covering and uncovering the game. Random play
// rarely wins a level, so the game's buttons alone change scenes too seldom; forced loads
// (the engine's requestLoad, as a scene change from the game would) come between the input.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/camera.h"
#include "engine/ui_button.h"
#include "rig/SwipeDetector.h"

namespace {

using namespace quarterturn;
using Clock = std::chrono::steady_clock;

struct Options {
  long frames = 1'000'000;
  std::uint64_t seed = 1;
  int loadEvery = 9;          // mean frames between forced loads; 0 for none
  long checkpoint = 100'000;  // loads after which the second measurement is taken
  bool check = false;         // fail unless the frame visits as much then as after the first
  std::optional<std::string> data;
};

long residentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// Counts the scenes the engine activates, whoever asked for them.
struct LoadCounter final : engine::Observer {
  void sceneActivated(int, std::string_view) override { ++loads; }
  long loads = 0;
};

// What one fixed stretch of play costs: a level loaded afresh, then idle frames. The same
// stretch after the first load and after many is the fair comparison; random play is not.
struct Probe {
  double nsPerFrame = 0;      // best of a few runs, against other work on the machine
  double visitsPerFrame = 0;  // entries the engine looked at: exact, and the same every run
  std::size_t nodes = 0;
};

class Soak {
 public:
  Soak(const Options& o, app::Game& game)
      : o_(o), game_(game), e_(game.engine()), random_(o.seed), hideShow_(game.hideShow()) {
    e_.setObserver(&counter_);
    e_.logSink().setKeepLines(false);
    e_.logSink().setListener([this](std::string_view line) {
      if (line.rfind("ENGINE:", 0) != 0) return;
      // The game reaching through a handle whose object is gone is the game's own doing,
      // abandoned by design: a fast swipe that starts off the pieces, before any piece was
      // tapped in the scene, does it. Anything else the engine reports is a failure.
      const bool abandoned = line.ends_with("failed: the object is missing or has been destroyed");
      long& count = abandoned ? abandoned_ : errors_;
      if (count++ < 3)
        std::cerr << "soak: frame " << e_.frame() << (abandoned ? " (abandoned step): " : ": ")
                  << line << '\n';
    });
  }

  int run() {
    e_.loadNow(0);
    settle();
    first_ = probe();
    rssStart_ = residentKiB();
    const auto started = Clock::now();
    long windowFrames = 0;
    double windowNs = 0;
    std::optional<double> firstWindow, laterWindow;
    long laterFrom = -1;
    for (long f = 0; f < o_.frames; ++f) {
      act();
      const auto t0 = Clock::now();
      e_.runFrame();
      const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
      // Frame time of the game as played, over windows of 10,000 frames: one just after the
      // first load, one just after the checkpoint.
      windowNs += ns;
      if (++windowFrames == kWindow) {
        if (!firstWindow) firstWindow = windowNs / kWindow;
        if (laterFrom >= 0 && !laterWindow) laterWindow = windowNs / kWindow;
        windowFrames = 0;
        windowNs = 0;
      }
      if (!later_ && counter_.loads >= o_.checkpoint) {
        later_ = probe();
        laterFrom = f;
        windowFrames = 0;
        windowNs = 0;
      }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    if (!later_) later_ = probe();
    const long rssEnd = residentKiB();
    report(seconds, firstWindow, laterWindow, rssEnd);
    return verdict();
  }

 private:
  static constexpr long kWindow = 10'000;
  static constexpr int kProbeLevel = 5;
  static constexpr int kProbeFrames = 2'000;

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

  // Runs frames until a just-loaded scene has started and its intro is under way.
  void settle() {
    for (int i = 0; i < 5; ++i) e_.runFrame();
  }

  Probe probe() {
    if (held_) release(last_);
    if (hidden_) {
      hideShow_(true);
      hidden_ = false;
    }
    Probe p;
    p.nsPerFrame = 1e300;
    for (int run = 0; run < 5; ++run) {
      e_.loadNow(kProbeLevel);
      e_.runFrame();
      const std::uint64_t visits = e_.visits();
      const auto t0 = Clock::now();
      for (int i = 0; i < kProbeFrames; ++i) e_.runFrame();
      const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
      p.nsPerFrame = std::min(p.nsPerFrame, ns / kProbeFrames);
      p.visitsPerFrame = static_cast<double>(e_.visits() - visits) / kProbeFrames;
    }
    p.nodes = e_.nodes().size();
    return p;
  }

  void press(glm::vec2 at) {
    e_.pointerInput().press(at);
    held_ = true;
    last_ = at;
  }
  void release(glm::vec2 at) {
    e_.pointerInput().release(at);
    held_ = false;
  }

  std::optional<glm::vec2> pieceOnScreen() {
    const SwipeDetector* rig = SwipeDetector::instance.get();
    const host::Camera* camera = e_.scenes().mainCamera();
    if (!rig || !camera) return std::nullopt;
    const host::Object& piece = rig->*kPieces[static_cast<std::size_t>(pick(4))];
    if (!piece.alive()) return std::nullopt;
    return camera->worldToScreenPoint(piece->position());
  }

  // One frame's worth of input, given before the frame runs.
  void act() {
    if (swipeIn_ > 0 && --swipeIn_ == 0) release(swipeTo_);
    if (tapUp_) {
      release(last_);
      tapUp_ = false;
    }
    if (hidden_ && --shownIn_ <= 0) {
      hideShow_(true);
      hidden_ = false;
    }
    if (o_.loadEvery > 0 && chance(1.0 / o_.loadEvery)) {
      // A random scene: the menu, a level, or the one playing again.
      e_.requestLoad(pick(41));
    }
    if (held_ || swipeIn_ > 0) return;
    const int roll = pick(100);
    if (roll < 12) {
      std::vector<const engine::UiButton*> shown;
      e_.forEachActive<engine::UiButton>([&](const engine::UiButton& b, engine::Node&) {
        if (b.enabled()) shown.push_back(&b);
      });
      if (!shown.empty()) {
        press(shown[static_cast<std::size_t>(pick(static_cast<int>(shown.size())))]->centre(
            e_.screenSize()));
        tapUp_ = true;
      }
    } else if (roll < 30) {
      if (auto from = pieceOnScreen()) {
        static const glm::vec2 kWays[] = {{150, 0}, {-150, 0}, {0, 150}, {0, -150}};
        press(*from);
        swipeTo_ = *from + kWays[pick(4)];
        swipeIn_ = 1 + pick(3);
      }
    } else if (roll < 36) {
      press({static_cast<float>(pick(720)), static_cast<float>(pick(1280))});
      if (chance(0.5))
        tapUp_ = true;
      else {
        swipeTo_ = last_ + glm::vec2(pick(301) - 150, pick(301) - 150);
        swipeIn_ = 1 + pick(20);
      }
    } else if (roll == 36 && !hidden_) {
      hideShow_(false);
      hidden_ = true;
      shownIn_ = 1 + pick(90);
    }
  }

  void report(double seconds, std::optional<double> firstWindow, std::optional<double> laterWindow,
              long rssEnd) {
    const double growth = later_->nsPerFrame / first_.nsPerFrame - 1;
    std::printf("soak: %ld frames, %ld scene loads, seed %llu, %.1f s\n", o_.frames, counter_.loads,
                static_cast<unsigned long long>(o_.seed), seconds);
    std::printf(
        "soak: idle frame on Level%d after the first load: %.0f ns, %.1f visits, %zu nodes\n",
        kProbeLevel, first_.nsPerFrame, first_.visitsPerFrame, first_.nodes);
    std::printf(
        "soak: idle frame on Level%d after %ld loads: %.0f ns (%+.1f %%), %.1f visits, %zu nodes\n",
        kProbeLevel, o_.checkpoint, later_->nsPerFrame, growth * 100, later_->visitsPerFrame,
        later_->nodes);
    if (firstWindow && laterWindow)
      std::printf(
          "soak: frames as played, loads included: %.0f ns after the first load, %.0f ns after %ld "
          "loads\n",
          *firstWindow, *laterWindow, o_.checkpoint);
    std::printf(
        "soak: resident memory %ld KiB at the start, %ld KiB at the end: %.0f bytes per load\n",
        rssStart_, rssEnd,
        static_cast<double>(rssEnd - rssStart_) * 1024.0 / static_cast<double>(counter_.loads));
    std::printf("soak: %zu nodes live at the end, %zu bytes each before components\n",
                e_.nodes().size(), sizeof(engine::Node));
    std::printf("soak: %ld engine errors; %ld steps the game abandoned on a missing object\n",
                errors_, abandoned_);
  }

  int verdict() const {
    if (errors_ > 0) return 1;
    if (counter_.loads < o_.checkpoint) {
      std::fprintf(stderr, "soak: only %ld loads, short of %ld\n", counter_.loads, o_.checkpoint);
      return 1;
    }
    if (o_.check && later_->visitsPerFrame != first_.visitsPerFrame) {
      std::fprintf(
          stderr, "soak: an idle frame visits %.1f entries after %ld loads, %.1f after the first\n",
          later_->visitsPerFrame, o_.checkpoint, first_.visitsPerFrame);
      return 1;
    }
    return 0;
  }

  const Options& o_;
  app::Game& game_;
  engine::Engine& e_;
  std::mt19937_64 random_;
  std::function<void(bool)> hideShow_;
  Probe first_;
  std::optional<Probe> later_;
  LoadCounter counter_;
  long errors_ = 0, abandoned_ = 0, rssStart_ = 0;
  bool held_ = false, tapUp_ = false, hidden_ = false;
  int swipeIn_ = 0, shownIn_ = 0;
  glm::vec2 last_{0, 0}, swipeTo_{0, 0};
};

// Prefs and analytics are written through with fsync on every change; in memory-backed
// folders that costs the soak nothing it is meant to measure.
std::optional<std::string> memoryFolder() {
  std::string pattern = "/dev/shm/quarterturn-soak-XXXXXX";
  if (!::mkdtemp(pattern.data())) return std::nullopt;
  return pattern + "/";
}

int usage() {
  std::fputs(
      "usage: quarterturn-soak [--frames N] [--seed N] [--load-every FRAMES] [--checkpoint LOADS]"
      " [--check] [--data DIR]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      auto next = [&]() -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
        return argv[++i];
      };
      if (arg == "--frames")
        o.frames = std::stol(next());
      else if (arg == "--seed")
        o.seed = std::stoull(next());
      else if (arg == "--load-every")
        o.loadEvery = std::stoi(next());
      else if (arg == "--checkpoint")
        o.checkpoint = std::stol(next());
      else if (arg == "--check")
        o.check = true;
      else if (arg == "--data")
        o.data = next();
      else
        return usage();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarterturn-soak: %s\n", e.what());
    return usage();
  }
  try {
    std::ostream none(nullptr);  // the events themselves are the scenarios' business
    app::GameOptions options;
    options.seed = o.seed;
    const std::optional<std::string> scratch = o.data ? std::nullopt : memoryFolder();
    options.dataPath = o.data ? o.data : scratch;
    int status = 1;
    {
      app::Game game(options, none);
      status = Soak(o, game).run();
    }
    if (scratch) std::filesystem::remove_all(*scratch);
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quarterturn-soak: %s\n", e.what());
    return 1;
  }
}
