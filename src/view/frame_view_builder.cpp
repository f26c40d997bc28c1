// The frame view is rebuilt from scratch after every frame: it is small, and nothing in it
// can go stale when a scene changes under it.
#include "view/frame_view_builder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <optional>

#include "engine/camera.h"
#include "engine/inspect.h"
#include "engine/presentation.h"
#include "engine/screen_layout.h"

namespace quarterturn::view {
namespace {

using engine::Node;

// The hint's arrow, in layout pixels: its side at its largest, its gap from the piece's
// outline (past the piece's glow), and the least room it leaves at the screen's edges.
constexpr float kArrowLayoutPixels = 84;
constexpr float kArrowGapLayoutPixels = 16;
constexpr float kArrowEdgeLayoutPixels = 8;
constexpr float kArrowLift = 1.5f;        // world units nearer the camera than its piece
constexpr float kArrowThickness = 0.16f;  // of its side: a tile, not a cube

// FNV-1a over what is drawn: two frames with the same value look the same.
class Fingerprint {
 public:
  void add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= bytes[i];
      hash_ *= 0x100000001b3ull;
    }
  }
  template <class T>
  void add(const T& value) {
    add(&value, sizeof value);
  }
  std::uint64_t value() const { return hash_ ? hash_ : 1; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

Mark markNamed(const std::string& name) {
  struct Named {
    const char* name;
    Mark mark;
  };
  static constexpr Named kMarks[] = {
      {"circle", Mark::Circle},   {"cross", Mark::Cross},   {"star", Mark::Star},
      {"dot", Mark::Dot},         {"stripe", Mark::Stripe}, {"arrow", Mark::Arrow},
      {"handle", Mark::Handle},   {"window", Mark::Window}, {"clock", Mark::Clock},
      {"diamond", Mark::Diamond}, {"tick", Mark::Tick}};
  for (const auto& m : kMarks)
    if (name == m.name) return m.mark;
  return Mark::None;  // a mark this renderer does not know is left off, not an error
}

glm::vec4 linear(engine::Rgba c) {
  return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f;
}

// The product of the opacities that animations give the node and its ancestors.
float opacityOf(const Node& node) {
  double opacity = 1;
  for (const Node* n = &node; n; n = n->parentNode())
    for (const auto& c : n->components())
      if (const auto* a = dynamic_cast<const engine::TriggerAnimator*>(c.get()))
        opacity *= std::clamp(a->opacity(), 0.0, 1.0);
  return static_cast<float>(opacity);
}

bool within(const Node& node, const host::Object& ancestor) {
  if (!ancestor.alive()) return false;
  for (const Node* n = &node; n; n = n->parentNode())
    if (n->handle() == ancestor) return true;
  return false;
}

const Node* liveNode(const host::Object& object) {
  const Node* node = engine::nodeOf(object);
  return node && node->activeInHierarchy() ? node : nullptr;
}

// The node's world matrix as if every ancestor's bouncing animation (and its own) were at
// rest at scale 1: each such scale is taken out where it applies, so what hangs below keeps
// its place and its own size.
glm::dmat4 worldAtRest(const Node& node) {
  glm::dmat4 world = node.worldMatrix();
  for (const Node* n = &node; n; n = n->parentNode()) {
    const bool bouncing =
        std::any_of(n->components().begin(), n->components().end(), [](const auto& c) {
          const auto* a = dynamic_cast<const engine::TriggerAnimator*>(c.get());
          return a && a->enabled() && a->scaling();
        });
    const glm::dvec3 s = n->localScale();
    if (!bouncing || s.x == 0 || s.y == 0 || s.z == 0) continue;
    const glm::dmat4 at = n->worldMatrix();
    world = at * glm::scale(glm::dmat4(1), 1.0 / s) * glm::inverse(at) * world;
  }
  return world;
}

void addCamera(engine::Engine& engine, FrameView& out, Fingerprint& print) {
  auto* camera = dynamic_cast<engine::PerspectiveCamera*>(engine.scenes().mainCamera());
  if (!camera) return;
  out.view = glm::mat4(camera->viewMatrix());
  out.projection = glm::mat4(camera->projectionMatrix());
  out.cameraPosition = glm::vec3(glm::inverse(camera->viewMatrix())[3]);
  print.add(out.view);
  print.add(out.projection);
}

// Objects whose shapes are drawn pinned to a screen point, and how each is moved for it. A
// shape follows the nearest pinned object above it (itself included), so a pinned object
// inside another may stand apart from it on some layout.
struct Pins {
  static constexpr std::size_t kCapacity = 16;
  std::array<const Node*, kCapacity> nodes{};
  std::array<glm::mat4, kCapacity> moves{};
  std::array<bool, kCapacity> hidden{};  // not drawn on this layout
  std::size_t count = 0;

  std::size_t find(const Node& node) const {
    for (const Node* n = &node; n; n = n->parentNode())
      for (std::size_t i = 0; i < count; ++i)
        if (n == nodes[i]) return i;
    return kCapacity;
  }
  glm::mat4 moveOf(const Node& node) const {
    const std::size_t i = find(node);
    return i < count ? moves[i] : glm::mat4(1);
  }
  bool hides(const Node& node) const {
    const std::size_t i = find(node);
    return i < count && hidden[i];
  }
};

// An anchored object keeps its distance from the camera and swings about the eye until it
// sits under its screen point, so a 3D decoration stays beside the screen element it belongs
// to on any screen, and is seen from the same side as where the scene put it. A wide
// rectangle's scale draws it that many times as large, in wide layout pixels, as the 9:16
// layout screen draws it in its own, however the wide screen's camera frames the scene; a
// scale of 0 leaves it out on that layout. Only its drawing moves; the object stays where
// it was put.
Pins pinsOf(engine::SceneExtras& extras, glm::dvec2 screen, const FrameView& out,
            double layoutFocal) {
  Pins pins;
  for (const auto& [object, element] : extras.ui()) {
    if (element.kind != engine::UiKind::Anchor || pins.count == Pins::kCapacity) continue;
    const Node* node = liveNode(object);
    if (!node) continue;
    const engine::UiRect& rect = engine::rectOn(element, screen);
    if (!rect.pins) continue;
    if (rect.scale == 0) {
      pins.nodes[pins.count] = node;
      pins.hidden[pins.count] = true;
      ++pins.count;
      continue;
    }
    const glm::vec3 at(node->worldPosition());
    const glm::vec4 seen = out.view * glm::vec4(at, 1);
    const float depth = -seen.z;
    if (depth <= 0) continue;
    const glm::vec2 target(engine::layOut(rect, screen).centre());
    const glm::vec2 ndc = 2.0f * target / glm::vec2(screen) - 1.0f;
    const glm::mat4& p = out.projection;
    const glm::vec4 moved((ndc.x + p[2][0]) * depth / p[0][0], (ndc.y + p[2][1]) * depth / p[1][1],
                          -depth, 1);
    const glm::vec3 to(glm::inverse(out.view) * moved);
    const glm::vec3 eye = out.cameraPosition;
    const glm::vec3 from = glm::normalize(at - eye), toward = glm::normalize(to - eye);
    glm::mat4 swing(1);
    const glm::vec3 axis = glm::cross(from, toward);
    const float sine = glm::length(axis);
    if (sine > 1e-7f)
      swing = glm::rotate(glm::mat4(1), std::atan2(sine, glm::dot(from, toward)), axis / sine);
    const glm::mat4 about =
        glm::translate(glm::mat4(1), eye) * swing * glm::translate(glm::mat4(1), -eye);
    double scale = rect.scale;
    if (element.wide && engine::isWide(screen) && p[1][1] > 0)
      // Screen pixels per unit here, against layout pixels per unit on the layout screen.
      scale *= layoutFocal * engine::kLayoutSize.y / 2 * engine::uiScale(screen) /
               (static_cast<double>(p[1][1]) * screen.y / 2);
    const glm::mat4 grow = glm::translate(glm::mat4(1), to) *
                           glm::scale(glm::mat4(1), glm::vec3(static_cast<float>(scale))) *
                           glm::translate(glm::mat4(1), -to);
    pins.nodes[pins.count] = node;
    pins.moves[pins.count] = grow * about;
    ++pins.count;
  }
  return pins;
}

// The drawn pieces and screen elements the hint's arrow keeps clear of, in room that lasts:
// a steady frame allocates nothing. More than fit are left out of the reckoning.
struct Obstacles {
  static constexpr std::size_t kCapacity = 96;
  std::array<ScreenBox, kCapacity> pieces{}, ui{};
  std::size_t pieceCount = 0, uiCount = 0;
  ScreenBox hinted{};
  bool anyHinted = false;
  std::size_t arrow = SIZE_MAX;  // the arrow's index in the view's pieces

  static void add(std::array<ScreenBox, kCapacity>& to, std::size_t& count, const ScreenBox& b) {
    if (count < kCapacity) to[count++] = b;
  }
};

// A piece's outline on the screen: the bounds of its cubes' corners.
std::optional<ScreenBox> outlineOf(const FrameView& v, const PieceView& p) {
  const glm::mat4 toClip = v.projection * v.view * p.world;
  const glm::vec2 screen(v.screen);
  std::optional<ScreenBox> box;
  for (std::uint32_t c = p.firstCube; c < p.firstCube + p.cubeCount && c < v.cubes.size(); ++c)
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 at =
          v.cubes[c].at + glm::vec3(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1) - 0.5f;
      const glm::vec4 clip = toClip * glm::vec4(at, 1);
      if (clip.w <= 0) continue;
      const glm::vec2 s = (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * screen;
      if (!box) box = ScreenBox{s, s};
      box->min = glm::min(box->min, s);
      box->max = glm::max(box->max, s);
    }
  return box;
}

void addPieces(engine::SceneExtras& extras, const host::Object& highlight, const HintArrow& hint,
               glm::dvec2 screen, double layoutFocal, FrameView& out, Fingerprint& print,
               Obstacles& obstacles) {
  const Pins pins = pinsOf(extras, screen, out, layoutFocal);
  const auto& shapes = extras.shapes();
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const Node* node = liveNode(shapes[i].object);
    if (!node || pins.hides(*node)) continue;
    PieceView piece;
    piece.id = static_cast<std::uint32_t>(i + 1);
    piece.name = node->name();
    piece.world = glm::translate(glm::mat4(1), node->drawnOffset()) * pins.moveOf(*node) *
                  glm::mat4(out.reducedMotion ? worldAtRest(*node) : node->worldMatrix());
    piece.opacity = opacityOf(*node);
    piece.highlighted = within(*node, highlight);
    piece.hinted = within(*node, hint.piece);
    piece.firstCube = static_cast<std::uint32_t>(out.cubes.size());
    for (const auto& cube : shapes[i].shape.cubes)
      out.cubes.push_back({glm::vec3(cube.at), linear(cube.color), markNamed(cube.mark)});
    piece.cubeCount = static_cast<std::uint32_t>(out.cubes.size()) - piece.firstCube;
    if (piece.opacity <= 0) {
      out.cubes.resize(piece.firstCube);
      continue;
    }
    if (within(*node, hint.arrow)) {
      // Drawn only beside a hinted piece, once everything it must keep clear of is known.
      if (!hint.piece.alive()) {
        out.cubes.resize(piece.firstCube);
        continue;
      }
      obstacles.arrow = out.pieces.size();
      out.pieces.push_back(piece);
      continue;
    }
    if (const std::optional<ScreenBox> box = outlineOf(out, piece)) {
      if (piece.hinted) {
        obstacles.hinted = obstacles.anyHinted ? ScreenBox{glm::min(obstacles.hinted.min, box->min),
                                                           glm::max(obstacles.hinted.max, box->max)}
                                               : *box;
        obstacles.anyHinted = true;
      } else {
        Obstacles::add(obstacles.pieces, obstacles.pieceCount, *box);
      }
    }
    print.add(piece.id);
    print.add(piece.world);
    print.add(piece.opacity);
    print.add(piece.highlighted);
    print.add(piece.hinted);
    out.pieces.push_back(piece);
  }
}

void addUi(engine::SceneExtras& extras, glm::dvec2 screen, FrameView& out, Fingerprint& print,
           Obstacles& obstacles) {
  const double scale = engine::uiScale(screen);
  for (const auto& [object, element] : extras.ui()) {
    const Node* node = liveNode(object);
    if (!node) continue;
    UiView ui;
    const engine::ScreenRect rect = engine::layOut(element, screen);
    ui.min = glm::vec2(rect.min);
    ui.max = glm::vec2(rect.max);
    ui.color = linear(element.color);
    ui.opacity = opacityOf(*node);
    ui.fontSize = static_cast<float>(element.fontSize * scale);
    ui.align = element.align == engine::TextAlign::Left    ? TextAlign::Left
               : element.align == engine::TextAlign::Right ? TextAlign::Right
                                                           : TextAlign::Center;
    switch (element.kind) {
      case engine::UiKind::Text:
        ui.kind = UiKind::Text;
        if (const auto* label = object.getComponent<engine::Label>()) ui.text = label->text();
        if (ui.text.empty()) continue;
        break;
      case engine::UiKind::Button:
        ui.kind = UiKind::Button;
        ui.cornerRadius = static_cast<float>(
            std::min(28 * scale, engine::rectOn(element, screen).size.y * scale / 2));
        break;
      case engine::UiKind::Panel:
        ui.kind = UiKind::Panel;
        ui.cornerRadius = static_cast<float>(36 * scale);
        break;
      case engine::UiKind::Anchor:
        continue;  // places shapes, draws nothing itself
    }
    if (ui.opacity <= 0 || ui.color.a <= 0) continue;
    print.add(ui.kind);
    print.add(ui.min);
    print.add(ui.max);
    print.add(ui.color);
    print.add(ui.opacity);
    print.add(ui.fontSize);
    print.add(ui.text.data(), ui.text.size());
    out.ui.push_back(ui);
    Obstacles::add(obstacles.ui, obstacles.uiCount, ScreenBox{ui.min, ui.max});
  }
}

// The hint's arrow: a flat tile facing the camera, its mark turned to the swipe, just nearer
// the camera than its piece so nothing drawn hides it.
void placeHintArrow(const HintArrow& hint, FrameView& out, Fingerprint& print,
                    const Obstacles& obstacles) {
  if (obstacles.arrow >= out.pieces.size()) return;
  // Left out: its cubes stay in the list, where no piece refers to them.
  const auto drop = [&] {
    out.pieces.erase(out.pieces.begin() + static_cast<std::ptrdiff_t>(obstacles.arrow));
  };
  const glm::vec2 toward =
      glm::length(hint.toward) > 0 ? glm::normalize(hint.toward) : glm::vec2(0);
  if (!obstacles.anyHinted || toward == glm::vec2(0)) return drop();
  const float scale = out.uiScale;
  ArrowRoom room;
  room.piece = obstacles.hinted;
  room.toward = toward;
  room.size = kArrowLayoutPixels * scale;
  room.gap = kArrowGapLayoutPixels * scale;
  room.screen = {glm::vec2(kArrowEdgeLayoutPixels * scale),
                 glm::vec2(out.screen) - kArrowEdgeLayoutPixels * scale};
  room.mustAvoid = std::span(obstacles.pieces.data(), obstacles.pieceCount);
  room.shouldAvoid = std::span(obstacles.ui.data(), obstacles.uiCount);
  const std::optional<ScreenBox> box = placeArrow(room);
  if (!box) return drop();

  // The depth of the hinted piece's centre, less a lift towards the camera.
  float depth = 0;
  for (const PieceView& p : out.pieces)
    if (p.hinted) {
      depth = -(out.view * p.world[3]).z;
      break;
    }
  depth -= kArrowLift;
  if (depth <= 0.1f) return drop();
  const glm::mat4& p = out.projection;
  const glm::vec2 ndc = 2.0f * box->centre() / glm::vec2(out.screen) - 1.0f;
  const float side = (box->max.x - box->min.x) * 2.0f / float(out.screen.x) * depth / p[0][0];
  const float thick = side * kArrowThickness;
  const glm::vec3 at((ndc.x + p[2][0]) * depth / p[0][0], (ndc.y + p[2][1]) * depth / p[1][1],
                     -(depth + thick / 2));
  const float roll = std::atan2(-toward.x, toward.y);
  PieceView& arrow = out.pieces[obstacles.arrow];
  arrow.world = glm::inverse(out.view) * glm::translate(glm::mat4(1), at) *
                glm::rotate(glm::mat4(1), roll, glm::vec3(0, 0, 1)) *
                glm::scale(glm::mat4(1), glm::vec3(side, side, thick));
  print.add(arrow.id);
  print.add(arrow.world);
  print.add(arrow.opacity);
}

void addBursts(engine::Engine& engine, FrameView& out, Fingerprint& print) {
  const double now = engine.gameClock().now();
  for (const auto& node : engine.nodes()) {
    if (node->destroyed() || !node->activeInHierarchy()) continue;
    for (const auto& c : node->components()) {
      const auto* effect = dynamic_cast<const engine::BurstEffect*>(c.get());
      if (!effect || !effect->enabled() || effect->startedAt() < 0) continue;
      const double age = now - effect->startedAt();
      if (age < 0 || age >= kBurstSeconds) continue;
      BurstView burst;
      burst.origin = glm::vec3(node->worldPosition());
      burst.age = static_cast<float>(age);
      // The same object and start give the same sparks, so a replay looks the same.
      burst.seed = static_cast<std::uint32_t>(
          out.bursts.size() * 7919u + static_cast<std::uint32_t>(effect->plays()) * 104729u);
      burst.opacity = opacityOf(*node);
      print.add(burst.origin);
      print.add(burst.age);
      out.bursts.push_back(burst);
    }
  }
}

}  // namespace

void buildFrameView(engine::Engine& engine, engine::SceneExtras& extras,
                    const host::Object& highlight, FrameView& out) {
  buildFrameView(engine, extras, highlight, HintArrow{}, out);
}

void buildFrameView(engine::Engine& engine, engine::SceneExtras& extras,
                    const host::Object& highlight, const HintArrow& hint, FrameView& out) {
  out.clear();
  const glm::dvec2 screen(engine.screenSize());
  out.screen = glm::ivec2(glm::round(screen));
  out.uiScale = static_cast<float>(engine::uiScale(screen));
  out.time = engine.gameClock().now();
  Fingerprint print;
  print.add(out.screen);
  print.add(out.reducedMotion);
  addCamera(engine, out, print);
  Obstacles obstacles;
  const auto* camera = dynamic_cast<const engine::PerspectiveCamera*>(engine.scenes().mainCamera());
  const double layoutFocal =
      camera ? 1 / std::tan(glm::radians(static_cast<double>(camera->verticalFovDegrees)) / 2) : 0;
  addPieces(extras, highlight, hint, screen, layoutFocal, out, print, obstacles);
  addUi(extras, screen, out, print, obstacles);
  placeHintArrow(hint, out, print, obstacles);
  addBursts(engine, out, print);
  out.fingerprint = print.value();
}

bool sceneIsBusy(engine::Engine& engine, const FrameView& lastView) {
  if (!lastView.bursts.empty()) return true;
  if (engine.routines().runningRoutines() > 0 || engine.routines().pendingCalls() > 0) return true;
  for (const auto& node : engine.nodes()) {
    if (node->destroyed() || !node->activeInHierarchy()) continue;
    for (const auto& c : node->components())
      if (const auto* a = dynamic_cast<const engine::TriggerAnimator*>(c.get());
          a && a->enabled() && a->playing())
        return true;
  }
  return false;
}

}  // namespace quarterturn::view
