// The scene file is read when the scene loads, so an edited file shows at the next load.
#include "engine/scene_file/scene_entry.h"

#include "engine/presentation.h"
#include "engine/scene_file/scene_loader.h"
#include "engine/ui_button.h"

namespace quarterturn::engine {
namespace {

// Animators play their controllers, and button elements become buttons the engine presses.
void bringToLife(const SceneLoadResult& loaded) {
  for (const auto& a : loaded.animations)
    if (auto* animator = a.object.getComponent<TriggerAnimator>())
      animator->setController(a.controller);
  for (const auto& u : loaded.ui) {
    if (u.element.kind != UiKind::Button) continue;
    auto& node = dynamic_cast<Node&>(*u.object);
    auto button = std::make_unique<UiButton>();
    button->rect = u.element.rect;
    button->onClick = u.element.onClick;
    node.attach(std::move(button));
  }
}

}  // namespace

SceneEntry sceneFileEntry(const SceneListEntry& entry, const TypeRegistry& types,
                          SceneExtras* extras) {
  return {entry.buildIndex, entry.name, [file = entry.file, &types, extras](Engine& engine) {
            SceneLoadResult loaded = loadSceneFile(engine, types, file);
            bringToLife(loaded);
            if (extras) extras->absorb(std::move(loaded));
          }};
}

}  // namespace quarterturn::engine
