// The demo frame: built by hand the way the engine side would fill it.
#include "render/programs/demo_frame.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>
#include <initializer_list>

namespace quarterturn::render {
namespace {

glm::vec4 hex(unsigned rgb, float alpha = 1) {
  return {static_cast<float>((rgb >> 16) & 0xffu) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xffu) / 255.0f, static_cast<float>(rgb & 0xffu) / 255.0f,
          alpha};
}

// One cube of a piece, placed in the piece's own space; the colour is shared and comes from
// addPiece().
struct Cell {
  glm::vec3 at;
  view::Mark mark;
};

void addPiece(view::FrameView& frame, std::uint32_t id, const glm::mat4& world, glm::vec4 color,
              std::initializer_list<Cell> cells, bool highlighted = false) {
  view::PieceView piece;
  piece.id = id;
  piece.world = world;
  piece.highlighted = highlighted;
  // A piece owns a run of the frame's shared cube list, so its start is taken before the cubes are
  // appended. The first demo piece has four cubes and takes 0 to 3; the second starts at 4.
  piece.firstCube = static_cast<std::uint32_t>(frame.cubes.size());
  for (const Cell& cell : cells) frame.cubes.push_back({cell.at, color, cell.mark});
  piece.cubeCount = static_cast<std::uint32_t>(cells.size());
  frame.pieces.push_back(piece);
}

view::UiView rect(view::UiKind kind, glm::vec2 min, glm::vec2 max, glm::vec4 color, float radius) {
  view::UiView ui;
  ui.kind = kind;
  ui.min = min;
  ui.max = max;
  ui.color = color;
  ui.cornerRadius = radius;
  return ui;
}

// Builds on rect(), with white as the colour and no corner radius; the rectangle is the area the
// text is aligned in.
view::UiView text(std::string_view s, glm::vec2 min, glm::vec2 max, float size,
                  view::TextAlign align = view::TextAlign::Center) {
  view::UiView ui = rect(view::UiKind::Text, min, max, hex(0xffffff), 0);
  ui.text = s;
  ui.fontSize = size;
  ui.align = align;
  return ui;
}

}  // namespace

void setDemoCamera(glm::ivec2 screen, view::FrameView& out) {
  out.screen = screen;
  out.cameraPosition = {0, 0, -14};
  // From z = -14 looking towards +z, lookAt puts world +x on the left. Mirroring x brings it back
  // to the right, so the piece at x = 2.1 appears on the right. The mirror also reverses the
  // winding of triangles on the screen.
  out.view = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)) *
             glm::lookAt(out.cameraPosition, glm::vec3(0), glm::vec3(0, 1, 0));
  // The field of view is vertical, so a narrower screen sees less to the sides. The height must
  // not be zero.
  out.projection =
      glm::perspective(glm::radians(60.0f),
                       static_cast<float>(screen.x) / static_cast<float>(screen.y), 0.1f, 100.0f);
}

void makeDemoFrame(glm::ivec2 screen, float burstAge, view::FrameView& out) {
  using view::Mark;
  // Everything below appends to the frame's lists, so the frame is cleared before anything is
  // filled in.
  out.clear();
  setDemoCamera(screen, out);
  // The layout is written for a screen 720 pixels wide: at 1080 the scale is 1.5 and a margin of
  // 60 becomes 90.
  out.uiScale = static_cast<float>(screen.x) / 720.0f;
  out.time = 0.3;

  const glm::mat4 id(1);
  // Two pieces side by side, as a level shows them; the right one is half-way through a turn.
  addPiece(out, 1, glm::translate(id, {-2.1f, 2.4f, 0}), hex(0xf3a712),
           {{{0, -1, 0}, Mark::None},
            {{0, 0, 0}, Mark::Star},
            {{0, 1, 0}, Mark::None},
            {{1, 1, 0}, Mark::Dot}});
  // The rotation is multiplied in after the translation, so the piece turns about its own origin
  // and not about the world's.
  addPiece(out, 2,
           glm::rotate(glm::translate(id, {2.1f, 2.4f, 0}), glm::radians(-35.0f), {0, 1, 0}),
           hex(0x2f80ed),
           {{{-1, 0, 0}, Mark::Circle},
            {{0, 0, 0}, Mark::None},
            {{1, 0, 0}, Mark::Cross},
            {{0, 1, 0}, Mark::Arrow}},
           true);
  addPiece(out, 3,
           glm::rotate(
               glm::rotate(glm::translate(id, {-1.9f, -1.7f, 0}), glm::radians(20.0f), {1, 0, 0}),
               glm::radians(-25.0f), {0, 1, 0}),
           hex(0xe4572e),
           {{{-1, 0, 0}, Mark::Window}, {{0, 0, 0}, Mark::Clock}, {{1, 0, 0}, Mark::Handle}});
  addPiece(out, 4,
           glm::rotate(glm::translate(id, {2.2f, -1.9f, 0}), glm::radians(30.0f), {1, 1, 0}),
           hex(0xa8c686),
           {{{0, -1, 0}, Mark::Stripe}, {{0, 0, 0}, Mark::Stripe}, {{1, 0, 0}, Mark::Arrow}});
  // The goal preview: the same shapes, small and translucent, up top.
  const glm::mat4 goal = glm::scale(glm::translate(id, {0, 5.6f, 0}), glm::vec3(0.28f));
  // Offsets inside `goal` shrink with it: 2.1 ends up 0.588 from the centre. This copy of the
  // first piece is turned half round, so it differs from the piece in play.
  addPiece(out, 5,
           glm::rotate(glm::translate(goal, {-2.1f, 0, 0}), glm::radians(180.0f), {0, 0, 1}),
           hex(0xf3a712, 0.5f),
           {{{0, -1, 0}, Mark::None},
            {{0, 0, 0}, Mark::Star},
            {{0, 1, 0}, Mark::None},
            {{1, 1, 0}, Mark::Dot}});
  addPiece(out, 6, glm::translate(goal, {2.1f, 0, 0}), hex(0x2f80ed, 0.5f),
           {{{-1, 0, 0}, Mark::Circle},
            {{0, 0, 0}, Mark::None},
            {{1, 0, 0}, Mark::Cross},
            {{0, 1, 0}, Mark::Arrow}});

  // The age is passed straight through, so the caller picks the moment of the burst.
  out.bursts.push_back({{0, 0.6f, -1.0f}, burstAge, 7, 1});

  const float s = out.uiScale;
  const glm::vec2 size(screen);
  // Measured down from the top edge, while the panel below is measured up from the bottom: on a
  // 720x1280 screen the title spans 1130 to 1190 and the panel 60 to 330.
  out.ui.push_back(text("LEVEL 12", {0, size.y - 150 * s}, {size.x, size.y - 90 * s}, 44 * s));
  // The win panel with its title and two buttons.
  const glm::vec2 lo{60 * s, 60 * s}, hi{size.x - 60 * s, 330 * s};
  out.ui.push_back(rect(view::UiKind::Panel, lo, hi, hex(0x1b263b, 0xdd / 255.0f), 28 * s));
  out.ui.push_back(text("SOLVED!", {lo.x, 235 * s}, {hi.x, 305 * s}, 64 * s));
  out.ui.push_back(text("3 swipes  -  par 3", {lo.x, 192 * s}, {hi.x, 226 * s}, 26 * s));
  out.ui.push_back(
      rect(view::UiKind::Button, {110 * s, 90 * s}, {340 * s, 170 * s}, hex(0x6c757d), 22 * s));
  // A label is an item of its own, given its button's rectangle so that the default alignment
  // centres it there. Move the two together.
  out.ui.push_back(text("RESTART", {110 * s, 90 * s}, {340 * s, 170 * s}, 32 * s));
  out.ui.push_back(
      rect(view::UiKind::Button, {380 * s, 90 * s}, {610 * s, 170 * s}, hex(0x2f80ed), 22 * s));
  out.ui.push_back(text("NEXT", {380 * s, 90 * s}, {610 * s, 170 * s}, 32 * s));
}

}  // namespace quarterturn::render
