// A panel is drawn over everything else, so its buttons win over the loose ones beneath it.
#include "frontend/main_button.h"

#include <algorithm>

#include "engine/inspect.h"
#include "engine/screen_layout.h"

namespace quarterturn::frontend {
namespace {

// Starts at the parent, so a panel node does not count as inside itself, and climbs to the root,
// so the panel may be several levels up.
bool insidePanel(const engine::Node& node, engine::SceneExtras& extras) {
  for (const engine::Node* at = node.parentNode(); at; at = at->parentNode())
    if (const engine::UiElement* ui = extras.uiOf(at->handle());
        ui && ui->kind == engine::UiKind::Panel)
      return true;
  return false;
}

// Strict: a node is not its own ancestor.
bool isAncestor(const engine::Node& maybe, const engine::Node& of) {
  for (const engine::Node* at = of.parentNode(); at; at = at->parentNode())
    if (at == &maybe) return true;
  return false;
}

}  // namespace

bool isSideButton(const engine::Node& node) {
  const std::string& name = node.name();
  return name == kUndoButton || name == kHintButton || name == kSoundButton || name == kMenuButton;
}

const engine::UiButton* findMainButton(const engine::Engine& engine, engine::SceneExtras& extras) {
  // Held back until the scan ends, because a panel's button further on still wins: with PLAY
  // listed before a panel's NEXT, PLAY is remembered but NEXT is returned.
  const engine::UiButton* loose = nullptr;
  for (const auto& node : engine.nodes()) {
    if (node->destroyed() || !node->activeInHierarchy()) continue;
    for (const auto& c : node->components()) {
      const auto* button = dynamic_cast<const engine::UiButton*>(c.get());
      if (!button || !button->enabled()) continue;
      if (insidePanel(*node, extras)) return button;
      if (!loose && !isSideButton(*node)) loose = button;
    }
  }
  return loose;
}

const engine::UiButton* findNamedButton(const engine::Engine& engine, engine::SceneExtras& extras,
                                        std::string_view name) {
  const engine::Node* node = engine.findNode(name);  // active ones only
  if (!node) return nullptr;
  const auto* button = node->handle().getComponent<engine::UiButton>();
  if (!button || !button->enabled() || coveredByPanel(*button, engine.screenSize(), extras))
    return nullptr;
  return button;
}

// Judges by the centre alone, the point where KeyboardPlay::pressButton taps, so a panel that
// overlaps just an edge does not count.
bool coveredByPanel(const engine::UiButton& button, glm::vec2 screen, engine::SceneExtras& extras) {
  const engine::Node* own = engine::nodeOf(button.object());
  // Without a node there is no hierarchy to compare, so the button counts as uncovered.
  if (!own) return false;
  const glm::dvec2 centre(button.centre(screen));
  // Panels above the button in its own hierarchy are left out; otherwise a button would count as
  // covered by the panel it sits in, and findNamedButton would return nullptr for it.
  return std::any_of(extras.ui().begin(), extras.ui().end(), [&](const auto& entry) {
    const engine::Node* panel = engine::nodeOf(entry.object);
    return panel && entry.element.kind == engine::UiKind::Panel && panel->activeInHierarchy() &&
           !isAncestor(*panel, *own) &&
           engine::layOut(entry.element, glm::dvec2(screen)).contains(centre);
  });
}

}  // namespace quarterturn::frontend
