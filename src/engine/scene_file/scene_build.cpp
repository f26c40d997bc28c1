// Objects first, then components, then field values: a reference needs its target attached.
#include "engine/scene_file/scene_build.h"

#include "engine/binding.h"
#include "engine/euler.h"
#include "engine/scene_file/scene_check.h"

namespace quarterturn::engine {
namespace {

// Makes a checked document live in the engine, in passes over its objects. The vectors nodes_ and
// components_ run parallel to the document's objects, so the indices the check filled in lead
// straight to the live node or component. buildScene calls run(), and should that throw, undo()
// takes down what nodes_ has recorded by then.
class Builder {
 public:
  Builder(Engine& engine, const SceneDocument& doc) : engine_(engine), doc_(doc) {}

  SceneLoadResult run() {
    for (const ObjectDecl& o : doc_.objects) node(o);
    for (std::size_t i = 0; i < doc_.objects.size(); ++i) attachComponents(i);
    for (std::size_t i = 0; i < doc_.objects.size(); ++i) {
      const ObjectDecl& o = doc_.objects[i];
      for (std::size_t c = 0; c < o.components.size(); ++c)
        for (const FieldDecl& f : o.components[c].fields) setField(*components_[i][c], f);
      extras(i);
    }
    for (std::size_t root : doc_.roots) {
      if (doc_.objects[root].keep) nodes_[root]->keepAcrossLoads();
      result_.roots.push_back(nodes_[root]->handle());
    }
    // Last, so that inactive objects were complete when their components were queued.
    for (std::size_t i = 0; i < doc_.objects.size(); ++i)
      if (!doc_.objects[i].active) nodes_[i]->setActive(false);
    // The result is moved out, so a builder is good for one run.
    return std::move(result_);
  }

  // Only parentless nodes are handed to the engine; the others hang below them.
  void undo() {
    for (Node* n : nodes_)
      if (!n->parentNode()) engine_.destroy(*n);
  }

 private:
  void node(const ObjectDecl& o) {
    Node& n = engine_.createObject(o.name, o.parent ? nodes_[*o.parent] : nullptr);
    // Recorded before the setters run, so undo() finds this node even if one of them throws.
    // Children look their parent up here, which works because parents come first.
    nodes_.push_back(&n);
    n.setTag(o.tag);
    n.setLayer(o.layer);
    n.setLocalPosition(o.position);
    n.setLocalRotation(rotationFromEulerDegrees(o.euler));
    n.setLocalScale(o.scale);
    if (o.collider) n.setCollider(*o.collider);
    n.setRigidBody(o.rigidBody);
  }

  void attachComponents(std::size_t i) {
    // Added even for an object without components, or later objects' entries would slip out of
    // step with their indices.
    components_.emplace_back();
    for (const ComponentDecl& c : doc_.objects[i].components) {
      std::unique_ptr<host::Component> made = c.type->create();
      if (!made) throw std::runtime_error("the factory of " + c.type->name + " made nothing");
      made->setEnabled(c.enabled);
      // The raw pointer must be taken before the move, which hands the component to its node and
      // leaves `made` null.
      components_.back().push_back(made.get());
      nodes_[i]->attach(std::move(made));
    }
  }

  void bind(host::Event& event, const Bindings& list) {
    for (const BindingDecl& b : list)
      bindOperation(engine_, event, nodes_[b.target.object]->handle(), b.type->name, b.operation,
                    b.argument);
  }

  // A reference to nothing matches no branch, so the field keeps whatever the factory gave it.
  void setField(host::Component& component, const FieldDecl& f) {
    const host::Field& field = *f.field;
    if (auto value = plainValue(f.value)) {
      field.set(component, *value);
    } else if (const auto* ref = std::get_if<ObjectPath>(&f.value); ref && !ref->path.empty()) {
      const host::Object target = nodes_[ref->object]->handle();
      field.set(component, &target);
    } else if (const auto* cref = std::get_if<ComponentPath>(&f.value); cref && cref->type) {
      // The target may belong to a later object, since all components were attached before the
      // first field is set.
      field.set(component, components_[cref->object.object][cref->component]);
    } else if (const auto* list = std::get_if<Bindings>(&f.value)) {
      // Dereferenced without a test because the check refuses a binding field whose event() gives
      // null.
      bind(*field.event(component), *list);
    }
  }

  void extras(std::size_t i) {
    const ObjectDecl& o = doc_.objects[i];
    const host::Object handle = nodes_[i]->handle();
    if (o.shape) result_.shapes.push_back({handle, *o.shape});
    if (o.ui) {
      result_.ui.push_back({handle, o.ui->element});
      // Bound on the element just stored in the result, so its event is the one that carries the
      // operations.
      bind(result_.ui.back().element.onClick, o.ui->onClick);
    }
    if (o.animation) result_.animations.push_back({handle, o.animation->controller});
  }

  Engine& engine_;
  const SceneDocument& doc_;
  std::vector<Node*> nodes_;
  std::vector<std::vector<host::Component*>> components_;
  SceneLoadResult result_;
};

}  // namespace

// The error carries no pointer or position, as a failure here isn't tied to a place in the file;
// the cause's own text is kept in the message.
SceneLoadResult buildScene(Engine& engine, const SceneDocument& doc, const std::string& file) {
  Builder builder(engine, doc);
  try {
    return builder.run();
  } catch (const std::exception& e) {
    builder.undo();
    throw SceneFileError(file, "", std::nullopt,
                         std::string("building the scene failed: ") + e.what());
  }
}

}  // namespace quarterturn::engine
