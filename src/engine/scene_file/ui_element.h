// A screen element for a renderer: a text label, a button whose click is a bound event, a
// panel, or an anchor that pins where its object's 3D shapes are drawn to a screen point.
#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "engine/scene_file/rgba.h"
#include "host/event.h"

namespace quarterturn::engine {

enum class UiKind { Text, Button, Panel, Anchor };
enum class TextAlign { Left, Center, Right };

// Screen pixels have y up. The anchor is a point of the screen in fractions of its size
// (0,0 bottom left); the element's centre sits `offset` pixels from it.
struct UiRect {
  glm::dvec2 anchor{0.5, 0.5};
  glm::dvec2 offset{0.0, 0.0};
  glm::dvec2 size{0.0, 0.0};
  double scale = 1.0;  // anchors only: how large the pinned shapes are drawn, 0 for not at all
  bool pins = true;    // anchors only: false where it has no rectangle, and follows its parent

  friend bool operator==(const UiRect&, const UiRect&) = default;
};

struct UiElement {
  UiKind kind = UiKind::Panel;
  UiRect rect;
  // On a wide screen (wider than tall) the element has this rectangle instead, in pixels of
  // the 1280x720 wide layout; without one it keeps `rect`, laid out on that layout.
  std::optional<UiRect> wide;
  Rgba color;
  // Text only. The words themselves are the object's Text component's, which the game sets.
  double fontSize = 32;
  TextAlign align = TextAlign::Center;
  // Buttons only: a front end invokes it when the button is clicked.
  host::Event onClick;

  // The look alone: listeners cannot be compared, and a scene document binds them only when
  // the scene is built.
  friend bool operator==(const UiElement& a, const UiElement& b) {
    return a.kind == b.kind && a.rect == b.rect && a.wide == b.wide && a.color == b.color &&
           a.fontSize == b.fontSize && a.align == b.align;
  }
};

}  // namespace quarterturn::engine
