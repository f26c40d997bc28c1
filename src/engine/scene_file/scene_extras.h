// What scene files gave the live objects beyond their nodes, for a renderer and animation player.
#pragma once

#include "engine/engine.h"
#include "engine/scene_file/scene_loader.h"

namespace quarterturn::engine {

class SceneExtras final : public Engine::ShapeKeeper {
 public:
  // Takes a newly loaded scene's shapes, screen elements and animations. Entries of
  // destroyed objects go; those of objects kept across the load stay.
  void absorb(SceneLoadResult loaded);

  const PieceShape* shapeOf(const host::Object& object) const;
  // `to` is drawn as `from` is (nothing changes when `from` has no shape).
  void copyShape(const host::Object& from, const host::Object& to) override;
  UiElement* uiOf(const host::Object& object);
  const AnimationController* animationOf(const host::Object& object) const;

  const std::vector<ShapedObject>& shapes() const { return tables_.shapes; }
  std::vector<UiObject>& ui() { return tables_.ui; }
  const std::vector<AnimatedObject>& animations() const { return tables_.animations; }

 private:
  SceneLoadResult tables_;  // its roots stay empty
};

}  // namespace quarterturn::engine
