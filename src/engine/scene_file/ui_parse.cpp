// Screen elements as scene files write them; each kind takes only the keys it uses.
#include "engine/scene_file/scene_parse.h"

namespace quarterturn::engine {
namespace {

// An anchor is a point: it has no size to give. Either of its rectangles may scale what it
// pins, or leave it out on that layout (a scale of 0).
UiRect parseRect(const JsonAt& at, bool sized, bool scaled = false) {
  // Far beyond any phone screen: a misplaced digit rather than a layout.
  constexpr double kPixels = 100000;
  if (sized) {
    at.expectObject({"anchor", "offset", "size"});
  } else if (scaled) {
    at.expectObject({"anchor", "offset", "scale"});
  } else {
    at.expectObject({"anchor", "offset"});
  }
  UiRect rect;
  if (const auto anchor = at.find("anchor")) rect.anchor = anchor->vec2(0, 1);
  if (const auto offset = at.find("offset")) rect.offset = offset->vec2(-kPixels, kPixels);
  if (sized) rect.size = at.get("size").vec2(0, kPixels);
  if (const auto scale = scaled ? at.find("scale") : std::nullopt) {
    rect.scale = scale->number(0, 20);
    if (rect.scale > 0 && rect.scale < 0.05)
      scale->fail("a scale must be 0 (not drawn) or 0.05 to 20");
  }
  return rect;
}

UiKind parseKind(const JsonAt& at) {
  const std::string kind = at.text();
  if (kind == "text") return UiKind::Text;
  if (kind == "button") return UiKind::Button;
  if (kind == "panel") return UiKind::Panel;
  if (kind == "anchor") return UiKind::Anchor;
  at.fail("unknown element kind '" + kind + "'; expected 'text', 'button', 'panel' or 'anchor'");
}

TextAlign parseAlign(const JsonAt& at) {
  const std::string align = at.text();
  if (align == "left") return TextAlign::Left;
  if (align == "center") return TextAlign::Center;
  if (align == "right") return TextAlign::Right;
  at.fail("unknown alignment '" + align + "'; expected 'left', 'center' or 'right'");
}

}  // namespace

UiDecl parseUiElement(const JsonAt& at, const TypeRegistry& types) {
  UiDecl decl;
  decl.pointer = at.pointer();
  UiElement& e = decl.element;
  e.kind = parseKind(at.get("kind"));
  switch (e.kind) {
    case UiKind::Text:
      at.expectObject({"kind", "rect", "wideRect", "color", "fontSize", "align"});
      break;
    case UiKind::Button:
      at.expectObject({"kind", "rect", "wideRect", "color", "onClick"});
      break;
    case UiKind::Panel:
      at.expectObject({"kind", "rect", "wideRect", "color"});
      break;
    case UiKind::Anchor:
      at.expectObject({"kind", "rect", "wideRect"});
      break;
  }
  // An anchor with no rectangle of its own pins nothing on the portrait layout: its shapes
  // follow the pinned object above it there.
  if (e.kind == UiKind::Anchor && !at.find("rect")) {
    e.rect.pins = false;
  } else {
    e.rect = parseRect(at.get("rect"), e.kind != UiKind::Anchor, e.kind == UiKind::Anchor);
  }
  if (const auto wide = at.find("wideRect"))
    e.wide = parseRect(*wide, e.kind != UiKind::Anchor, e.kind == UiKind::Anchor);
  if (const auto color = at.find("color")) e.color = parseColor(*color);
  if (const auto size = at.find("fontSize")) e.fontSize = size->number(1, 512);
  if (const auto align = at.find("align")) e.align = parseAlign(*align);
  if (const auto click = at.find("onClick")) decl.onClick = parseBindings(*click, types);
  return decl;
}

}  // namespace quarterturn::engine
