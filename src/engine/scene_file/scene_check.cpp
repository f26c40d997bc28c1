// Reference resolution, and every field value tried on a scratch component of its type.
#include "engine/scene_file/scene_check.h"

#include <algorithm>
#include <map>

#include "engine/presentation.h"
#include "engine/scene_file/scene_file_error.h"

namespace quarterturn::engine {

// Checks a document before anything is built from it, in one walk over its objects. References get
// their object and component indices written into the document, and plain values are set on
// scratch components to see whether the field takes them. Complaints go through ScenePlaces::fail,
// which doesn't return, so the code after a complaint can rely on what was tested. plainValue also
// serves the build step, so both turn a value into the field's form in the same way.
std::optional<host::FieldValue> plainValue(const FieldInput& input) {
  if (const auto* d = std::get_if<double>(&input)) return *d;
  if (const auto* i = std::get_if<std::int64_t>(&input)) return *i;
  if (const auto* b = std::get_if<bool>(&input)) return *b;
  if (const auto* s = std::get_if<std::string>(&input)) return *s;
  return std::nullopt;
}

namespace {

// With several components of one type, the first is the one found.
std::optional<std::size_t> componentOf(const ObjectDecl& o, const std::string& typeName) {
  for (std::size_t i = 0; i < o.components.size(); ++i)
    if (o.components[i].type->name == typeName) return i;
  return std::nullopt;
}

class SceneCheck {
 public:
  SceneCheck(SceneDocument& doc, const ScenePlaces& places) : doc_(doc), source_(places) {}

  void run() {
    for (ObjectDecl& o : doc_.objects) {
      for (ComponentDecl& c : o.components) {
        // Made even for a component without fields, so a failing factory shows up here. All
        // components of a type share one scratch, and the values tried pile up on it.
        host::Component& scratch = scratchOf(*c.type, c.pointer);
        for (FieldDecl& f : c.fields) field(*c.type, f, scratch);
      }
      if (o.ui) ui(o, *o.ui);
      if (o.animation) animation(o, *o.animation);
    }
  }

 private:
  // An empty path means no object and is left alone.
  void resolve(ObjectPath& ref) {
    if (!ref.path.empty()) ref.object = source_.resolve(doc_, ref);
  }

  // Remembered per object and type: a file may hold many references to one object of many
  // components, and each would look through them all.
  std::size_t requireComponent(const ObjectPath& ref, const host::TypeInfo& type) {
    // The key holds the resolved index, so resolve() must have run on `ref` first. On a first
    // request try_emplace stores an empty entry, which the next line fills; later requests reuse
    // it.
    const auto [at, added] = found_.try_emplace({ref.object, &type});
    if (added) at->second = componentOf(doc_.objects[ref.object], type.name);
    const std::optional<std::size_t> index = at->second;
    if (!index) source_.fail(ref.pointer, "'" + ref.path + "' has no " + type.name + " component");
    return *index;
  }

  void bindings(Bindings& list) {
    for (BindingDecl& b : list) {
      resolve(b.target);
      // The index isn't kept, as a binding is made by type name; the call is here to refuse a
      // target lacking the component.
      requireComponent(b.target, *b.type);
    }
  }

  // Trying each value on a component of the type finds what only the field's setter knows
  // (an integer beyond its member's range, a component of another type) before the scene
  // exists. Scene files make components of a type through its factory, so does this.
  host::Component& scratchOf(const host::TypeInfo& type, const std::string& pointer) {
    // A null slot means the type hasn't been made yet. The reference stays good while other types
    // are added, since a std::map doesn't move its entries.
    auto& slot = scratch_[&type];
    if (slot) return *slot;
    try {
      slot = type.create();
    } catch (const std::exception& e) {
      source_.fail(pointer, "making a " + type.name + " failed: " + e.what());
    }
    if (!slot) source_.fail(pointer, "the factory of " + type.name + " made no component");
    // A factory that makes another type would have the fields tried on the wrong component.
    if (slot->type().name != type.name)
      source_.fail(pointer,
                   "the factory of " + type.name + " makes " + slot->type().name + " components");
    return *slot;
  }

  void field(const host::TypeInfo& type, FieldDecl& f, host::Component& scratch) {
    const host::Field& field = *f.field;
    std::optional<host::FieldValue> value = plainValue(f.value);
    // Stands in for the target, as no object exists yet. `value` points at it, so it has to live
    // until the set below.
    const host::Object none;
    if (auto* ref = std::get_if<ObjectPath>(&f.value); ref && !ref->path.empty()) {
      resolve(*ref);
      value = &none;
    } else if (auto* cref = std::get_if<ComponentPath>(&f.value); cref && cref->type) {
      resolve(cref->object);
      cref->component = requireComponent(cref->object, *cref->type);
      // The setter gets a component of the referenced type, enough for it to refuse a type it
      // doesn't take.
      value = &scratchOf(*cref->type, cref->object.pointer);
    } else if (auto* list = std::get_if<Bindings>(&f.value)) {
      bindings(*list);
      if (!field.event(scratch))
        source_.fail(f.pointer, type.name + "." + std::string(field.name) + " has no event");
    }
    // Bindings and references to nothing have no value to try.
    if (!value) return;
    try {
      field.set(scratch, *value);
    } catch (const std::exception& e) {
      source_.fail(f.pointer,
                   type.name + "." + std::string(field.name) + " refuses the value: " + e.what());
    }
  }

  void ui(const ObjectDecl& o, UiDecl& decl) {
    const std::string& label = Label::typeInfo().name;
    if (decl.element.kind == UiKind::Text && !componentOf(o, label))
      source_.fail(decl.pointer, "a text element shows the object's " + label +
                                     " component, and the object has none");
    // Run for every kind of element, not just buttons, so a bad binding is refused wherever it
    // stands.
    bindings(decl.onClick);
  }

  void animation(const ObjectDecl& o, const AnimationUse& use) {
    const std::string& animator = TriggerAnimator::typeInfo().name;
    if (!componentOf(o, animator))
      source_.fail(use.pointer, "an animated object needs an " + animator + " component");
    // Each type once, at the first event that calls it: a controller is shared by many
    // objects, and it may have many events.
    auto [calls, added] = calls_.try_emplace(use.controller.get());
    if (added) {
      for (const AnimationState& state : use.controller->states) {
        if (!state.clip) continue;
        for (const AnimationEvent& e : state.clip->events) {
          // Events calling A, B and A again leave two entries, and a complaint about A names its
          // first event.
          const bool known =
              std::any_of(calls->second.begin(), calls->second.end(),
                          [&](const FirstCall& c) { return c.event->component == e.component; });
          if (!known) calls->second.push_back({&state, &e});
        }
      }
    }
    // Runs for each object, even with a list already built, because each has components of its
    // own.
    for (const FirstCall& c : calls->second) {
      if (componentOf(o, c.event->component)) continue;
      source_.fail(use.pointer, "the state '" + c.state->name + "' of '" + use.controller->name +
                                    "' calls " + c.event->component + "." + c.event->operation +
                                    ", and the object has no " + c.event->component + " component");
    }
  }

  // Points into the controller, which the document keeps alive during the check.
  struct FirstCall {
    const AnimationState* state;
    const AnimationEvent* event;
  };

  SceneDocument& doc_;
  const ScenePlaces& source_;
  std::map<const host::TypeInfo*, std::unique_ptr<host::Component>> scratch_;
  // Keyed by object index and type; the value is the component's index in that object.
  std::map<std::pair<std::size_t, const host::TypeInfo*>, std::optional<std::size_t>> found_;
  std::map<const AnimationController*, std::vector<FirstCall>> calls_;
};

}  // namespace

void checkScene(SceneDocument& doc, const ScenePlaces& places) {
  SceneCheck(doc, places).run();
}

}  // namespace quarterturn::engine
