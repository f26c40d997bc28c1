// A panel is drawn over everything else, so its buttons win over the loose ones beneath it.
#include "frontend/main_button.h"

namespace quarterturn::frontend {
namespace {

bool insidePanel(const engine::Node& node, engine::SceneExtras& extras) {
  for (const engine::Node* at = node.parentNode(); at; at = at->parentNode())
    if (const engine::UiElement* ui = extras.uiOf(at->handle());
        ui && ui->kind == engine::UiKind::Panel)
      return true;
  return false;
}

}  // namespace

const engine::UiButton* findMainButton(const engine::Engine& engine, engine::SceneExtras& extras) {
  const engine::UiButton* loose = nullptr;
  for (const auto& node : engine.nodes()) {
    if (node->destroyed() || !node->activeInHierarchy()) continue;
    for (const auto& c : node->components()) {
      const auto* button = dynamic_cast<const engine::UiButton*>(c.get());
      if (!button || !button->enabled()) continue;
      if (insidePanel(*node, extras)) return button;
      if (!loose) loose = button;
    }
  }
  return loose;
}

}  // namespace quarterturn::frontend
