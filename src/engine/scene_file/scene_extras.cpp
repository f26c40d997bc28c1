// Side tables keyed by object handle, pruned as scenes come and go.
#include "engine/scene_file/scene_extras.h"

#include <algorithm>

namespace quarterturn::engine {
namespace {

// Keeps the shapes, UI elements and animations of loaded scenes in tables searched by object
// handle. absorb() drops entries of dead objects and then appends the new ones, while the look-ups
// scan a table and give a pointer into it, or null. Such a pointer holds only until its table next
// changes.
template <class T>
void merge(std::vector<T>& kept, std::vector<T>& loaded) {
  std::erase_if(kept, [](const T& entry) { return !entry.object.alive(); });
  std::move(loaded.begin(), loaded.end(), std::back_inserter(kept));
}

template <class Table>
auto* entryOf(Table& table, const host::Object& object) {
  const auto it = std::find_if(table.begin(), table.end(), [&](const auto& entry) {
    // A dead handle finds nothing, even if its entry hasn't been pruned yet.
    return object.alive() && entry.object == object;
  });
  return it == table.end() ? nullptr : &*it;
}

}  // namespace

void SceneExtras::absorb(SceneLoadResult loaded) {
  merge(tables_.shapes, loaded.shapes);
  merge(tables_.ui, loaded.ui);
  merge(tables_.animations, loaded.animations);
}

const PieceShape* SceneExtras::shapeOf(const host::Object& object) const {
  const auto* e = entryOf(tables_.shapes, object);
  return e ? &e->shape : nullptr;
}

void SceneExtras::copyShape(const host::Object& from, const host::Object& to) {
  const auto* source = entryOf(tables_.shapes, from);
  if (!source || !to.alive()) return;
  // Overwriting keeps a copy from adding a second entry for the object.
  if (auto* own = entryOf(tables_.shapes, to)) {
    own->shape = source->shape;
    return;
  }
  PieceShape shape = source->shape;  // before the table grows under `source`
  tables_.shapes.push_back({to, std::move(shape)});
}

UiElement* SceneExtras::uiOf(const host::Object& object) {
  auto* e = entryOf(tables_.ui, object);
  return e ? &e->element : nullptr;
}

// The table's entry shares ownership of the controller; the caller gets none.
const AnimationController* SceneExtras::animationOf(const host::Object& object) const {
  const auto* e = entryOf(tables_.animations, object);
  return e ? e->controller.get() : nullptr;
}

}  // namespace quarterturn::engine
