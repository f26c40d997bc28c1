// The scene file is read when the scene loads, so an edited file shows at the next load; it
// is read and checked before the scene that is up goes.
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
    button->wide = u.element.wide;
    button->onClick = u.element.onClick;
    node.attach(std::move(button));
  }
}

}  // namespace

SceneEntry sceneFileEntry(const SceneListEntry& entry, ScenePreparer prepare, SceneExtras* extras) {
  const auto finish = [extras](SceneLoadResult loaded) {
    bringToLife(loaded);
    if (extras) extras->absorb(std::move(loaded));
  };
  SceneEntry scene{
      entry.buildIndex, entry.name,
      [file = entry.file, prepare, finish](Engine& engine) { finish(prepare(file)(engine)); }};
  // Read and checked before the scene that is up goes, so a bad file keeps the player there.
  scene.prepare = [file = entry.file, prepare, finish]() -> std::function<void(Engine&)> {
    auto build = prepare(file);
    return [build, finish](Engine& engine) { finish(build(engine)); };
  };
  return scene;
}

SceneEntry sceneFileEntry(const SceneListEntry& entry, const TypeRegistry& types,
                          SceneExtras* extras) {
  const auto prepare = [&types](const std::filesystem::path& file) {
    auto prepared = prepareSceneFile(types, file);
    return [prepared](Engine& engine) { return buildPreparedScene(engine, *prepared); };
  };
  return sceneFileEntry(entry, prepare, extras);
}

}  // namespace quarterturn::engine
