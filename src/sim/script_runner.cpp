// Commands change the game only through what a player or the platform could do (input,
// time, scene loads, the SDK's callback) plus the few probes tests need.
#include "sim/script_runner.h"

#include "assist/score_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "app/object_path.h"
#include "daily/daily_entry.h"
#include "daily/daily_level.h"
#include "engine/binding.h"
#include "engine/inspect.h"
#include "flow/levelManager.h"
#include "rig/SwipeDetector.h"
#include "rig/control2.h"
#include "rig/level_model.h"
#include "sim/game_instances.h"
#include "sim/number_text.h"

namespace quarterturn::sim {
namespace {

// Any run of white space separates words, so tabs, doubled spaces and the carriage return of a
// Windows line ending all vanish here.
std::vector<std::string> tokens(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

double number(const std::string& text, const char* what) {
  const std::optional<double> v = parseNumber(text);
  if (!v) throw ScriptError(std::string(what) + " must be a number, not '" + text + "'");
  return *v;
}

// The limits are whole numbers, and read best written out in full.
std::string whole(double v) {
  return std::to_string(static_cast<long long>(v));
}

// Checked against the range before anything narrows it: 4294967297 is no build index 1, and
// 1e300 no float.
double number(const std::string& text, const char* what, double lo, double hi) {
  const double v = number(text, what);
  // Comparing is enough because parseNumber gives finite values only: no NaN can slip past both
  // tests.
  if (v < lo || v > hi)
    throw ScriptError(std::string(what) + " must be between " + whole(lo) + " and " + whole(hi) +
                      ", not '" + text + "'");
  return v;
}

// std::from_chars takes a minus sign but no plus sign and no leading space, so "-5" is read and
// "+5" is refused as no integer.
long integer(const std::string& text, const char* what, long lo, long hi) {
  long v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // A number too large for a long still has all its digits consumed, so it passes this test and
  // gets the range message below; "12x" stops at the x and is refused here.
  if (ec == std::errc::invalid_argument || end != text.data() + text.size())
    throw ScriptError(std::string(what) + " must be an integer, not '" + text + "'");
  if (ec == std::errc::result_out_of_range || v < lo || v > hi)
    throw ScriptError(std::string(what) + " must be between " + std::to_string(lo) + " and " +
                      std::to_string(hi) + ", not '" + text + "'");
  return v;
}

// Held as long so that integer() can compare against them before the caller narrows the value to
// int.
constexpr long kIntMin = std::numeric_limits<int>::min();
constexpr long kIntMax = std::numeric_limits<int>::max();

// std::getline, except that a line longer than `most` bytes is read no further.
enum class LineRead { End, Whole, TooLong };
LineRead readLine(std::istream& in, std::string& line, std::size_t most) {
  line.clear();
  for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
    // The newline is looked for before the length, so a line of exactly `most` bytes is still
    // whole. On TooLong the rest of the line stays unread in the stream, so reading cannot simply
    // go on from there.
    if (c == '\n') return LineRead::Whole;
    if (line.size() == most) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
  // A last line without a newline still counts as a line; only a stream with nothing left is the
  // end.
  return line.empty() ? LineRead::End : LineRead::Whole;
}

void expectArgs(const std::vector<std::string>& args, std::size_t min, std::size_t max,
                const char* usage) {
  // The counts include the command word itself, so "load N" is 2.
  if (args.size() < min || args.size() > max) throw ScriptError(std::string("usage: ") + usage);
}

// Object names may hold spaces ("Win Panel/Next"): a path is the words from `first` up to
// `last`, joined by single spaces.
std::string joined(const std::vector<std::string>& args, std::size_t first, std::size_t last) {
  std::string path;
  // tokens() has already dropped the original spacing, so a name with two spaces in a row cannot
  // be written in a script.
  for (std::size_t i = first; i < last; ++i) path += (i > first ? " " : "") + args[i];
  return path;
}

// The upper bound for commands that end in or contain a path, whose number of words is open.
constexpr std::size_t kAnyCount = 1000;

std::string shortest(float v) {
  return shortestText(v);
}

// Where an object is drawn against where it is, as the screen shows it: "in place", or the way
// it is moved most ("moved right"), so the line reads the same in every build.
std::string drawnWay(const engine::Node& node, const host::Camera* camera) {
  const glm::vec3 offset = node.drawnOffset();
  // An exact comparison: any offset but zero counts as moved, however small.
  if (offset == glm::vec3(0)) return "in place";
  if (!camera) return "moved";
  const glm::vec3 at = node.position();
  // Both points go through the camera, so the answer is a direction on the screen and not along a
  // world axis.
  const glm::vec2 by = camera->worldToScreenPoint(at + offset) - camera->worldToScreenPoint(at);
  // The larger of the two movements decides, and a tie goes to the horizontal: (3, -3) reads
  // "moved right".
  if (std::abs(by.x) >= std::abs(by.y)) return by.x > 0 ? "moved right" : "moved left";
  return by.y > 0 ? "moved up" : "moved down";
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, app::EventPrinter& printer,
                           std::function<void(bool)> hideShow, ScriptLimits limits)
    : engine_(engine), printer_(printer), hideShow_(std::move(hideShow)), limits_(limits) {}

// Blank lines and comments are counted too, so the number in a message is the line's place in the
// file. Lines before the faulty one have already run, and what they did stays done.
void ScriptRunner::run(std::istream& script, const std::string& scriptName) {
  std::string line;
  for (long number = 1;; ++number) {
    const LineRead read = readLine(script, line, limits_.lineBytes);
    if (read == LineRead::End) return;
    try {
      // Thrown inside the try so that this fault gets the script's name and line number like the
      // others. Exceptions other than ScriptError pass through without them.
      if (read == LineRead::TooLong)
        throw ScriptError("the line is longer than " + std::to_string(limits_.lineBytes) +
                          " bytes");
      runLine(line);
    } catch (const ScriptError& e) {
      throw ScriptError(scriptName + ":" + std::to_string(number) + ": " + e.what());
    }
  }
}

long ScriptRunner::frameCount(const std::string& text) {
  // Zero is allowed: "frames 0" runs nothing, and a swipe of 0 frames presses and releases with no
  // frame between.
  return integer(text, "the frame count", 0, limits_.framesPerCommand);
}

float ScriptRunner::coordinate(const std::string& text, const char* what) {
  return static_cast<float>(number(text, what, -limits_.coordinate, limits_.coordinate));
}

void ScriptRunner::withinScript(long frames, const std::string& command) const {
  // Subtracting from the limit avoids a sum that could overflow, and the difference cannot be
  // negative because runFrame() checks before it counts. With a limit of 10,000,000 and 9,999,990
  // run, 10 more pass and 11 are refused.
  if (frames > limits_.framesPerScript - framesRun_)
    throw ScriptError(command + " would take the script past " +
                      std::to_string(limits_.framesPerScript) +
                      " frames in all, the most one script may run (" + std::to_string(framesRun_) +
                      " run so far)");
}

void ScriptRunner::runFrame() {
  // `frames` and `swipe` have checked their whole count beforehand; this catches `wait`, whose
  // count is only an estimate. All frames of a script must come through here, or framesRun_ falls
  // behind.
  withinScript(1, "the next frame");
  ++framesRun_;
  engine_.runFrame();
}

engine::Node& ScriptRunner::node(const std::string& path) {
  engine::Node* n = app::resolvePath(engine_, path);
  if (!n) throw ScriptError("no object at '" + path + "'");
  return *n;
}

glm::vec2 ScriptRunner::screenPoint(const std::string& at) {
  // A lone "@" is refused as well, so the path looked up is never empty.
  if (at.size() < 2 || at[0] != '@') throw ScriptError("expected @PATH, not '" + at + "'");
  const host::Camera* camera = engine_.scenes().mainCamera();
  if (!camera) throw ScriptError("the scene has no main camera");
  // This is the object's position without its drawnOffset(), so a press aims at where the object
  // is even while it is drawn elsewhere.
  return camera->worldToScreenPoint(node(at.substr(1)).position());
}

void ScriptRunner::runLine(const std::string& text) {
  const auto args = tokens(text);
  // Only a first word that starts with # makes a comment; a # later in the line is an ordinary
  // word.
  if (args.empty() || args[0].starts_with('#')) return;
  const std::string& cmd = args[0];
  if (cmd == "load") {
    expectArgs(args, 2, 2, "load N");
    // The range ends at the largest int, so the cast below loses nothing.
    const long index = integer(args[1], "the build index", 0, kIntMax);
    if (!engine_.loadNow(static_cast<int>(index)))
      throw ScriptError("no scene with build index " + args[1]);
  } else if (cmd == "daily") {
    // The day's puzzle of a date the script fixes, as the menu's DAILY opens it that day.
    expectArgs(args, 2, 2, "daily YYYY-MM-DD");
    if (!daily::parseDate(args[1]))
      throw ScriptError("daily: '" + args[1] + "' is not a date as YYYY-MM-DD");
    const auto& scenes = engine_.sceneList();
    const auto entry = std::find_if(scenes.begin(), scenes.end(),
                                    [](const auto& e) { return e.name == daily::kDailyScene; });
    if (entry == scenes.end()) throw ScriptError("daily: the game has no day's puzzle scene");
    // The date is fixed before the load, so that whatever reads the day while the scene loads gets
    // the script's date. Both checks come earlier, so a refused command leaves the clock alone.
    engine_.gameClock().fixToday(args[1]);
    engine_.loadNow(entry->buildIndex);
  } else if (cmd == "frames") {
    expectArgs(args, 2, 2, "frames N");
    const long n = frameCount(args[1]);
    // Checked for the whole count at once, so a command that is too long is refused before its
    // first frame.
    withinScript(n, "frames " + args[1]);
    for (long i = 0; i < n; ++i) runFrame();
  } else if (cmd == "wait") {
    expectArgs(args, 2, 2, "wait SECONDS");
    const double seconds = number(args[1], "the wait", 0, limits_.waitSeconds);
    const double start = engine_.gameClock().now();
    // The loop goes by game time, not by a frame count, so the last frame may overshoot: at 0.25
    // seconds a frame, "wait 0.6" runs three frames and ends at 0.75. "wait 0" runs none.
    for (long frames = 0; engine_.gameClock().now() - start < seconds; ++frames) {
      // Asked before each frame, since a frame may itself stop the clock; without it the loop
      // would run on to the frame limit.
      if (engine_.gameClock().timeScale() <= 0)
        throw ScriptError("wait: game time stands still (the game is hidden)");
      // The first frame shows how far one frame moves game time.
      const double step = engine_.gameClock().now() - start;
      // After one frame the total is estimated, so a hopeless wait stops early: at 0.001 seconds a
      // frame, 86,400 seconds would need 86,400,000 frames. The plain count catches waits whose
      // first frame did not move time or whose frames later move it less.
      if (frames == limits_.framesPerCommand ||
          (frames == 1 && step > 0 &&
           seconds / step > static_cast<double>(limits_.framesPerCommand)))
        throw ScriptError("wait " + args[1] + " would run more than " +
                          std::to_string(limits_.framesPerCommand) +
                          " frames, the most one command may run");
      // The quotient is the estimated total, less the frame already run: 0.5 seconds at 0.01 a
      // frame leaves 49. It is at least 1, because the loop goes on only while the step is shorter
      // than the wait, and the test above has kept it small enough for a long.
      if (frames == 1 && step > 0) withinScript(std::lround(seconds / step) - 1, "wait " + args[1]);
      runFrame();
    }
  } else if (cmd == "press" || cmd == "release") {
    glm::vec2 at{};
    if (args.size() >= 2 && args[1].starts_with('@')) {
      // Every word after the command belongs to the path here, so names with spaces need no
      // quotes. `release` takes this form too.
      at = screenPoint(joined(args, 1, args.size()));
    } else {
      expectArgs(args, 3, 3, "press X Y | press @PATH | release X Y");
      at = {coordinate(args[1], "X"), coordinate(args[2], "Y")};
    }
    if (cmd == "press") {
      engine_.pointerInput().press(at);
    } else {
      engine_.pointerInput().release(at);
    }
  } else if (cmd == "swipe") {
    expectArgs(args, 5, kAnyCount, "swipe @PATH DX DY FRAMES");
    const std::size_t n = args.size();
    // The last three words are the numbers and all between them and the command is the path: in
    // "swipe @Win Panel/Next 100 0 5", words 1 and 2 are joined. The point is taken once, so the
    // release is measured from the press even if the object moves meanwhile.
    const glm::vec2 from = screenPoint(joined(args, 1, n - 3));
    const glm::vec2 by{coordinate(args[n - 3], "DX"), coordinate(args[n - 2], "DY")};
    const long held = frameCount(args[n - 1]);
    withinScript(held, "swipe for " + args[n - 1] + " frames");
    // All arguments have been read and checked by now; a fault found after the press would leave
    // the pointer down.
    engine_.pointerInput().press(from);
    for (long i = 0; i < held; ++i) runFrame();
    // The pointer stays at the start while the frames run, and the whole movement arrives with the
    // release. No frame runs after it in this command.
    engine_.pointerInput().release(from + by);
  } else if (cmd == "euler") {
    expectArgs(args, 5, kAnyCount, "euler PATH X Y Z");
    const std::size_t n = args.size();
    engine::Node& placed = node(joined(args, 1, n - 3));
    // The angles must be set before the model is told below, as it reads the piece again. With no
    // live model, or for an object that is not one of its pieces, only the rotation changes.
    placed.setLocalEulerAngles(
        {coordinate(args[n - 3], "X"), coordinate(args[n - 2], "Y"), coordinate(args[n - 1], "Z")});
    // A piece put somewhere by hand, not by a turn: the level model reads it again.
    if (LevelModel* model = liveModel())
      if (const auto piece = model->indexOf(placed.handle())) model->placed(*piece);
  } else if (cmd == "call") {
    call(args);
  } else if (cmd == "size") {
    // A window resized mid-session: later presses are in pixels of the new screen.
    expectArgs(args, 2, 2, "size WxH");
    // The first x splits the text, so "720x1280x3" leaves "1280x3" as the height, which integer()
    // refuses.
    const std::size_t x = args[1].find('x');
    if (x == std::string::npos) throw ScriptError("usage: size WxH");
    const long w = integer(args[1].substr(0, x), "the width", 16, 8192);
    const long h = integer(args[1].substr(x + 1), "the height", 16, 8192);
    engine_.setScreenSize({static_cast<float>(w), static_cast<float>(h)});
  } else if (cmd == "hide" || cmd == "show") {
    expectArgs(args, 1, 1, cmd == "hide" ? "hide" : "show");
    hideShow_(cmd == "show");
  } else if (cmd == "print") {
    print(args);
  } else {
    throw ScriptError("unknown command '" + cmd + "'");
  }
}

void ScriptRunner::call(const std::vector<std::string>& args) {
  expectArgs(args, 2, 3, "call TYPE.OPERATION [INT]");
  const std::string& target = args[1];
  // The first dot splits the target, so any later dot stays in the operation's name.
  const std::size_t dot = target.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
    throw ScriptError("expected TYPE.OPERATION, not '" + target + "'");
  const std::string type = target.substr(0, dot), op = target.substr(dot + 1);
  // Kept optional so that an argument of 0 differs from no argument: the two choose different
  // forms of the operation.
  std::optional<int> argument;
  if (args.size() == 3)
    argument = static_cast<int>(integer(args[2], "the argument", kIntMin, kIntMax));

  // An instance found here wins; the scene's components are searched only when there is none.
  host::Component* component = processInstance(type);
  if (!component) {
    engine_.scenes().forEachComponent([&](host::Component& c) {
      if (c.type().name == type) component = &c;
      return component != nullptr;
    });
  }
  if (!component) throw ScriptError("no " + type + " in the scene");
  const host::Operation* found = component->type().find(op);
  // The operation must exist in the form asked for: "call T.op 3" needs callWithInt and "call
  // T.op" needs call. `found` serves this check only, and the call below goes by name through the
  // engine.
  if (!found || (argument ? !found->callWithInt : !found->call))
    throw ScriptError(type + " has no operation " + op + (argument ? "(int)" : "()"));
  engine::callOperation(engine_, component->object(), type, op, argument);
}

void ScriptRunner::print(const std::vector<std::string>& args) {
  expectArgs(args, 2, kAnyCount,
             "print prefs|own|flags|level|scene|selected | print euler|text|drawn PATH | "
             "print file NAME | print daily DATE");
  const std::string& what = args[1];
  if (what == "daily") {
    // The day's level as this build makes it, so the page's build can be held to the native.
    expectArgs(args, 3, 3, "print daily YYYY-MM-DD");
    const auto date = daily::parseDate(args[2]);
    if (!date) throw ScriptError("print daily: '" + args[2] + "' is not a date as YYYY-MM-DD");
    printer_.line() << daily::describe(daily::makeDailyLevel(*date)) << '\n';
    return;
  }
  if (what == "file") {
    // Whether a file of the data folder is there, and its size: what a session wrote.
    expectArgs(args, 3, 3, "print file NAME");
    // The size comes from reading the whole file. An empty file prints "0 bytes", which keeps it
    // apart from a missing one, "none".
    const host::Files& files = engine_.files();
    const std::string path = files.dataPath() + args[2];
    printer_.line() << "file " << args[2] << ' '
                    << (files.exists(path) ? std::to_string(files.read(path).size()) + " bytes"
                                           : std::string("none"))
                    << '\n';
    return;
  }
  // A new question about an object must be added here as well as in its branch below, or its path
  // is refused as one word too many.
  const bool ofObject = what == "euler" || what == "text" || what == "drawn";
  if (!ofObject && args.size() != 2) throw ScriptError("print " + what + " takes nothing more");
  std::ostringstream out;  // written whole, after every check has passed
  if (what == "prefs" || what == "own") {
    // Our own keys stay out of the game's traces unless asked for.
    const bool own = what == "own";
    out << what;
    for (const auto& key : engine_.prefs().keys())
      if (assist::isOwnKey(key) == own) out << ' ' << key << '=' << engine_.prefs().getInt(key);
  } else if (what == "flags") {
    // Either instance may be missing in the current scene; its flag then prints "none", so the
    // line keeps its shape.
    const levelManager* flow = levelManager::instance.get();
    const SwipeDetector* rig = SwipeDetector::instance.get();
    out << "flags isWinner=" << (flow ? (flow->isWinner ? "true" : "false") : "none")
        << " isControllActive=" << (rig ? (rig->isControllActive ? "true" : "false") : "none");
  } else if (what == "level") {
    const levelManager* flow = levelManager::instance.get();
    out << "level " << (flow ? std::to_string(flow->level) : "none");
  } else if (what == "scene") {
    out << "scene " << engine_.activeBuildIndex() << ' ' << engine_.activeSceneName();
  } else if (what == "selected") {
    const control2* tap = control2::instance.get();
    const host::Object picked = tap ? tap->ClickedObject : host::Object();
    // "none" covers both a missing control2 and one whose ClickedObject is empty.
    out << "selected " << (picked ? app::pathOf(*engine::nodeOf(picked)) : "none");
  } else if (ofObject && args.size() >= 3) {
    const std::string path = joined(args, 2, args.size());
    const engine::Node& n = node(path);
    if (what == "euler") {
      const glm::vec3 a = n.localEulerAngles();
      // The shortest text that reads back as the same float keeps expected output exact without
      // needless digits.
      out << "euler " << path << ' ' << shortest(a.x) << ' ' << shortest(a.y) << ' '
          << shortest(a.z);
    } else if (what == "drawn") {
      out << "drawn " << path << ' ' << drawnWay(n, engine_.scenes().mainCamera());
    } else {
      const auto* label = n.handle().getComponent<host::TextLabel>();
      if (!label) throw ScriptError("'" + path + "' has no text label");
      out << "text " << path << ' ' << label->text();
    }
  } else {
    // Reached by an unknown word, and also by euler, text or drawn without a path.
    throw ScriptError("cannot print '" + what + "'");
  }
  printer_.line() << out.str() << '\n';
}

}  // namespace quarterturn::sim
