// quarterturn-web: the game on a WebGL2 canvas in a browser page, by touch, mouse or keys.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.h"
#include "assist/hint.h"
#include "daily/daily_level.h"
#include "engine/presentation.h"
#include "engine/ui_button.h"
#include "frontend/session_recorder.h"
#include "render/renderer.h"
#include "web/canvas_fit.h"
#include "web/single_pointer.h"
#include "web/stored_files.h"
#include "web/web_loop.h"
#include "web/web_share.h"
#include "web/web_sound.h"

namespace {

using namespace quarterturn;

constexpr const char* kCanvas = "#canvas";
// page.js fills it from the browser's storage before main runs (stored_files.cpp).
constexpr const char* kDataFolder = web::kSaveFolder;

// Only a test page records its session; `note` says where its stored data began.
std::unique_ptr<frontend::SessionRecorder> recorderFor(app::Game& game, std::uint64_t seed,
                                                       const char* note) {
  if (!note) return nullptr;
  return std::make_unique<frontend::SessionRecorder>(
      game.engine(), seed, std::vector<std::string>{note}, "the web page (?test=1)");
}

// One game, from the saves as they were read. The page starts another in its place when they
// are read only after it began (slow storage), or when it takes them back from another page.
struct Session {
  Session(render::Renderer& renderer, web::WebSound& sound, const app::GameOptions& options,
          app::EventPrinter::Sink lines, const char* recordingNote)
      : game(options, std::move(lines)),
        recorder(recorderFor(game, options.seed, recordingNote)),
        loop(game, renderer, &sound, recorder.get()) {}
  app::Game game;
  std::unique_ptr<frontend::SessionRecorder> recorder;
  web::WebLoop loop;
};

struct Page {
  Page(const app::GameOptions& gameOptions, app::EventPrinter::Sink eventLines, const char* note)
      : options(gameOptions), lines(std::move(eventLines)), recordingNote(note) {
    begin();
  }
  void begin() {
    session = std::make_unique<Session>(renderer, sound, options, lines, recordingNote);
    fixToday();
  }
  void fixToday() {
    if (!today.empty()) game().engine().gameClock().fixToday(today);
  }
  app::Game& game() { return session->game; }
  web::WebLoop& loop() { return session->loop; }

  app::GameOptions options;
  app::EventPrinter::Sink lines;
  const char* recordingNote;
  std::string today;  // empty: the settings' or the calendar's
  render::Renderer renderer;
  web::WebSound sound;
  std::unique_ptr<Session> session;
  web::SinglePointer pointer;
  glm::vec2 lastAt{0};
  glm::dvec2 css{0};
  glm::ivec2 pixels{0};
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
};

// The page lives until the tab closes; nothing here ever runs a destructor.
Page* page = nullptr;

EM_JS(void, showOnPage, (const char* text), { Module["qtProblem"](UTF8ToString(text)); });

void showProblem(const std::string& text) {
  std::fprintf(stderr, "quarterturn: %s\n", text.c_str());
  showOnPage(text.c_str());
}

void fitCanvas() {
  double w = 0, h = 0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  const glm::ivec2 pixels = web::canvasPixels({w, h}, emscripten_get_device_pixel_ratio());
  if (pixels.x <= 0) return;  // no room on the page: keep the last layout
  page->css = {w, h};
  int current[2] = {0, 0};
  emscripten_get_canvas_element_size(kCanvas, &current[0], &current[1]);
  if (current[0] != pixels.x || current[1] != pixels.y)
    emscripten_set_canvas_element_size(kCanvas, pixels.x, pixels.y);
  page->pixels = pixels;
  page->loop().handle(frontend::Event::resize(pixels));
}

glm::vec2 toScreen(long cssX, long cssY) {
  return web::pageToScreen({static_cast<double>(cssX), static_cast<double>(cssY)}, page->css,
                           page->pixels);
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const int id = static_cast<int>(t.identifier);
    const glm::vec2 at = toScreen(t.targetX, t.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        if (page->pointer.down(id))
          page->loop().handle(frontend::Event::pointerDown(page->lastAt = at));
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        if (page->pointer.owns(id)) page->lastAt = at;
        break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        if (page->pointer.up(id)) page->loop().handle(frontend::Event::pointerUp(at));
        break;
      default:  // cancelled: the system took the touch, it ends where it was last seen
        if (page->pointer.up(id)) page->loop().handle(frontend::Event::pointerUp(page->lastAt));
        break;
    }
  }
  return EM_TRUE;  // no scrolling, zooming or emulated mouse events from the game's canvas
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  const glm::vec2 at = toScreen(e->targetX, e->targetY);
  const int mouse = web::SinglePointer::kMouse;
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (!page->pointer.down(mouse)) return EM_FALSE;
      page->loop().handle(frontend::Event::pointerDown(page->lastAt = at));
      break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      if (!page->pointer.owns(mouse)) return EM_FALSE;
      page->lastAt = at;
      return EM_FALSE;
    default:
      if (!page->pointer.up(mouse)) return EM_FALSE;
      page->loop().handle(frontend::Event::pointerUp(at));
      break;
  }
  return EM_TRUE;
}

// A button let go outside the canvas still ends the swipe, where the pointer left it.
EM_BOOL onMouseUpAnywhere(int, const EmscriptenMouseEvent* e, void*) {
  if (e->button != 0 || !page->pointer.up(web::SinglePointer::kMouse)) return EM_FALSE;
  page->loop().handle(frontend::Event::pointerUp(page->lastAt));
  return EM_FALSE;
}

std::optional<frontend::PlayKey> playKeyFor(const char* key) {
  using frontend::PlayKey;
  struct Entry {
    const char* name;
    PlayKey key;
  };
  static constexpr Entry kKeys[] = {
      {"Tab", PlayKey::NextPiece},    {"1", PlayKey::Piece1},   {"2", PlayKey::Piece2},
      {"3", PlayKey::Piece3},         {"4", PlayKey::Piece4},   {"ArrowLeft", PlayKey::Left},
      {"ArrowRight", PlayKey::Right}, {"ArrowUp", PlayKey::Up}, {"ArrowDown", PlayKey::Down},
      {"Enter", PlayKey::MainButton}, {"h", PlayKey::Hint},     {"H", PlayKey::Hint},
      {"u", PlayKey::Undo},           {"U", PlayKey::Undo},     {"Backspace", PlayKey::Undo},
      {"m", PlayKey::Mute},           {"M", PlayKey::Mute},
  };
  for (const Entry& e : kKeys)
    if (std::strcmp(key, e.name) == 0) return e.key;
  return std::nullopt;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void*) {
  if (e->ctrlKey || e->altKey || e->metaKey) return EM_FALSE;  // the browser's shortcuts
  const auto key = playKeyFor(e->key);
  if (!key) return EM_FALSE;
  if (!e->repeat) page->loop().handle(frontend::Event::keyPressed(*key));
  return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
  fitCanvas();
  return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void*) {
  page->loop().contextLost();
  return EM_TRUE;  // asks the browser to restore it
}

EM_BOOL onContextRestored(int, const void*, void*) {
  std::string error;
  emscripten_webgl_make_context_current(page->context);
  if (!page->loop().contextRestored(error)) showProblem("cannot draw again: " + error);
  return EM_TRUE;
}

bool makeContext(std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;  // an opaque canvas is cheaper to put on the screen
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_TRUE;
  page->context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (page->context <= 0) {
    error = "this browser offers no WebGL2";
    return false;
  }
  emscripten_webgl_make_context_current(page->context);
  return page->renderer.init(error);
}

void listen() {
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, onMouse);
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_FALSE, onMouse);
  emscripten_set_mouseup_callback(kCanvas, nullptr, EM_FALSE, onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE,
                                  onMouseUpAnywhere);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
  emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, onContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, onContextRestored);
}

// Answers for the page's test hook, "x y" in CSS pixels from the canvas's top left; empty
// when there is no such thing on screen.
const char* cssPoint(glm::vec2 screen) {
  static char text[64];
  const glm::dvec2 at = web::screenToPage(screen, page->css, page->pixels);
  std::snprintf(text, sizeof text, "%.2f %.2f", at.x, at.y);
  return text;
}

// A button's words are its own text or a label on one of its children.
bool labelled(const engine::Node& button, std::string_view text) {
  for (const engine::Node* child : button.children())
    for (const auto& c : child->components())
      if (const auto* label = dynamic_cast<const engine::Label*>(c.get());
          label && label->text() == text)
        return true;
  return false;
}

}  // namespace

// Called by page.js.
extern "C" {

EMSCRIPTEN_KEEPALIVE void qt_web_shown(int shown) {
  if (page) page->loop().handle(frontend::Event::shown(shown != 0));
}

EM_JS(void, restockSaves, (), { Module["qtRestock"](); });

// The saves page.js has just read take the place of those the game began with, which never
// reached the browser's storage: a new game on them, at the menu.
EMSCRIPTEN_KEEPALIVE void qt_web_restart() {
  if (!page) return;
  page->session.reset();
  web::pageFiles().forgetKept();
  restockSaves();
  page->begin();
  page->pointer = {};
  fitCanvas();
  page->loop().start();
}

// What the menu shows of the saves, hidden while page.js is still reading them (storage slow to
// answer), so that it never offers a CONTINUE or shows a count that the saves are about to
// change.
EMSCRIPTEN_KEEPALIVE void qt_web_saves_shown(int shown) {
  if (!page) return;
  for (const char* name : {"Continue", "DiNumber", "Wallet Gem"})
    if (engine::Node* node = page->game().engine().findNode(name)) node->setActive(shown != 0);
  page->loop().wake();
}

EMSCRIPTEN_KEEPALIVE void qt_web_make_sounds() {
  if (page) page->sound.makeCues();
}

EMSCRIPTEN_KEEPALIVE void qt_web_layout_changed() {
  if (page) fitCanvas();
}

EMSCRIPTEN_KEEPALIVE const char* qt_web_scene_name() {
  return page ? page->game().engine().activeSceneName().c_str() : "";
}

EMSCRIPTEN_KEEPALIVE const char* qt_web_piece_position(const char* name) {
  if (!page) return "";
  engine::Engine& engine = page->game().engine();
  const engine::Node* node = engine.findNode(name);
  const host::Camera* camera = engine.scenes().mainCamera();
  if (!node || !camera) return "";
  return cssPoint(camera->worldToScreenPoint(node->position()));
}

EMSCRIPTEN_KEEPALIVE const char* qt_web_button_position(const char* text) {
  if (!page) return "";
  engine::Engine& engine = page->game().engine();
  // From the last drawn: a panel's button over another of the same words is the one a finger
  // meets (the win panel's MENU over the level's, which its veil covers).
  const auto& nodes = engine.nodes();
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    const auto& node = *it;
    if (node->destroyed() || !node->activeInHierarchy()) continue;
    for (const auto& c : node->components())
      if (const auto* b = dynamic_cast<const engine::UiButton*>(c.get());
          b && b->enabled() && (b->text == text || labelled(*node, text)))
        return cssPoint(b->centre(engine.screenSize()));
  }
  return "";
}

// The hint as the last frame drew it: "PIECE x y", the hinted piece's name and the centre of
// its arrow, empty while none is drawn.
EMSCRIPTEN_KEEPALIVE const char* qt_web_hint() {
  static std::string answer;
  answer.clear();
  const view::FrameView* drawn = page ? page->loop().lastDrawn() : nullptr;
  const assist::hint* hint = assist::hint::instance.get();
  if (!drawn || !hint || !hint->hinted()) return "";
  for (const view::PieceView& p : drawn->pieces) {
    if (p.name != "Hint Arrow") continue;
    const glm::vec4 clip = drawn->projection * drawn->view * p.world[3];
    const glm::vec2 at = (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * glm::vec2(drawn->screen);
    answer = std::string(hint->hinted()->name()) + " " + cssPoint(at);
  }
  return answer.c_str();
}

// The text on a node's label ("DiNumber", the diamonds), empty when it has none.
EMSCRIPTEN_KEEPALIVE const char* qt_web_label_text(const char* name) {
  if (!page) return "";
  const engine::Node* node = page->game().engine().findNode(name);
  if (!node) return "";
  for (const auto& c : node->components())
    if (const auto* label = dynamic_cast<const engine::Label*>(c.get()))
      return label->text().c_str();
  return "";
}

EMSCRIPTEN_KEEPALIVE int qt_web_running() {
  return page && page->loop().running() ? 1 : 0;
}

// The browser's prefers-reduced-motion, whenever it changes.
EMSCRIPTEN_KEEPALIVE void qt_web_reduce_motion(int reduced) {
  if (page) page->loop().setReducedMotion(reduced != 0);
}

EMSCRIPTEN_KEEPALIVE int qt_web_reduced_motion() {
  return page && page->loop().loop().reducedMotion() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int qt_web_muted() {
  return page && page->loop().loop().muted() ? 1 : 0;
}

// A text shared as the game shares it, and what became of the latest share, for the tests.
EMSCRIPTEN_KEEPALIVE void qt_web_share(const char* text) {
  if (page) page->game().engine().share().share(text);
}

EMSCRIPTEN_KEEPALIVE int qt_web_share_result() {
  return page ? static_cast<int>(page->game().engine().share().lastResult()) : 0;
}

// Makes the day's level of `date` as the daily scene does, for the page's benchmark
// (tests/web/browser/daily-level.mjs): its par, or 0 for a text that is no date.
EMSCRIPTEN_KEEPALIVE int qt_web_make_daily(const char* date) {
  const auto day = daily::parseDate(date);
  return day ? daily::makeDailyLevel(*day).par() : 0;
}

// The session so far as a quarterturn-sim script; empty on a page that does not record.
EMSCRIPTEN_KEEPALIVE const char* qt_web_recording() {
  static std::string script;
  script = page && page->session->recorder ? page->session->recorder->script() : "";
  return script.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  const bool testing = argc > 1 && std::strcmp(argv[1], "--test") == 0;
  // page.js tells a test page whether the browser's storage held anything at the start.
  const bool storedBefore = testing && argc > 2 && std::strcmp(argv[2], "stored") == 0;
  // The event lines the headless runner prints: on the console for tests, else nowhere.
  // Through stdio, so the page links no iostreams.
  app::EventPrinter::Sink lines;
  if (testing)
    lines = [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); };
  try {
    app::GameOptions options;
    options.dataPath = kDataFolder;
    options.share = [] { return std::make_unique<web::WebShare>(); };
    const char* note = nullptr;
    if (testing)
      note = storedBefore ? "it began with progress stored in this browser; a replay begins with "
                            "none, so it may go otherwise"
                          : "it began on this browser's empty storage, as every replay begins";
    page = new Page(options, std::move(lines), note);
    // A test page may fix the day the game takes for today (?today=YYYY-MM-DD), as scripts do
    // with the settings: a test of the day's puzzle must know which day it plays.
    if (testing && argc > 3) page->today = argv[3];
    page->fixToday();
    std::string error;
    if (!makeContext(error)) {
      showProblem("cannot draw: " + error);
      return 1;
    }
    listen();
    fitCanvas();
    page->loop().start();
  } catch (const std::exception& e) {
    showProblem(e.what());
    return 1;
  }
  return 0;
}
