// The writer: every name once in a table at the front, then the document in the order the
// reader wants it, as small integers where it can.
#include <unordered_map>

#include "engine/scene_file/packed_bytes.h"
#include "engine/scene_file/packed_scene.h"

namespace quarterturn::engine {
namespace {

using packed::ByteWriter;

// Turns a checked scene document into one byte string: the magic, the animation controllers, then
// the objects in document order. The constructor numbers the controllers, run() writes them out,
// and object() names a controller by its number alone. Every helper appends to the one buffer,
// body_, so the order of the calls is the format itself, and a reader must take things back in the
// same order. References go out by the indices the check filled in, so the document has to be
// resolved first.
class SceneWriter {
 public:
  // The size is taken before the push, so a controller's number is its place in order_. Objects
  // using A, B and A again give A number 0 and B number 1. The key is the address: two equal
  // controllers held separately are written twice.
  explicit SceneWriter(const SceneDocument& doc) : doc_(doc) {
    // Controllers are shared by the objects naming them, and written once.
    for (const ObjectDecl& o : doc.objects)
      if (o.animation && controllers_.emplace(o.animation->controller.get(), order_.size()).second)
        order_.push_back(o.animation->controller.get());
  }

  // Controllers go before objects, so a reader already has them when an object gives a
  // controller's number.
  std::string run() {
    body_.uint(order_.size());
    for (const AnimationController* c : order_) controller(*c);
    body_.uint(doc_.objects.size());
    for (std::size_t i = 0; i < doc_.objects.size(); ++i) object(i);
    return std::string(packed::kSceneMagic) + body_.data();
  }

 private:
  // Names inline, where they stand: the shipped scenes are much alike, and gzip finds each
  // name again in the scenes before, which a table of indices would hide from it.
  void str(std::string_view s) { body_.text(s); }
  void vec(const glm::dvec3& v) {
    for (int i = 0; i < 3; ++i) body_.number(v[i]);
  }
  void vec(const glm::dvec2& v) {
    for (int i = 0; i < 2; ++i) body_.number(v[i]);
  }
  void color(const Rgba& c) {
    for (std::uint8_t b : {c.r, c.g, c.b, c.a}) body_.byte(b);
  }
  // The leading byte keeps an argument of 0 (a 1, then the 0) apart from no argument (a single 0).
  void argument(const std::optional<int>& a) {
    body_.byte(a ? 1 : 0);
    if (a) body_.sint(*a);
  }

  void controller(const AnimationController& c) {
    str(c.name);
    body_.uint(c.triggers.size());
    for (const std::string& t : c.triggers) str(t);
    body_.uint(c.states.size());
    for (const AnimationState& s : c.states) {
      str(s.name);
      body_.byte(s.clip ? 1 : 0);
      if (s.clip) clip(*s.clip);
    }
    // Gives the first entry of that name, or the list's size when there is none: in a list of
    // three, 3 means not found.
    const auto indexOf = [](const auto& list, const std::string& name, auto nameOf) {
      for (std::size_t i = 0; i < list.size(); ++i)
        if (nameOf(list[i]) == name) return i;
      return list.size();
    };
    const auto stateName = [](const AnimationState& s) -> const std::string& { return s.name; };
    const auto itself = [](const std::string& s) -> const std::string& { return s; };
    body_.uint(c.transitions.size());
    for (const AnimationTransition& t : c.transitions) {
      // Bit 1 announces a source state and bit 2 a trigger. A transition with a trigger but no
      // source writes 2, then the target's index, then the trigger's.
      body_.byte((t.from ? 1 : 0) | (t.trigger ? 2 : 0));
      if (t.from) body_.uint(indexOf(c.states, *t.from, stateName));
      body_.uint(indexOf(c.states, t.to, stateName));
      if (t.trigger) body_.uint(indexOf(c.triggers, *t.trigger, itself));
    }
  }

  void clip(const AnimationClip& c) {
    body_.number(c.length);
    body_.byte(c.loop ? 1 : 0);
    body_.uint(c.tracks.size());
    for (const AnimationTrack& t : c.tracks) {
      body_.byte(static_cast<std::uint8_t>(t.property));
      body_.uint(t.keys.size());
      for (const AnimationKey& k : t.keys) {
        body_.number(k.time);
        // Opacity is a single number, so y and z are left out. The property byte written before
        // the keys tells a reader which width to expect.
        if (t.property == AnimatedProperty::Opacity) {
          body_.number(k.value.x);
        } else {
          vec(k.value);
        }
      }
    }
    body_.uint(c.events.size());
    for (const AnimationEvent& e : c.events) {
      body_.number(e.time);
      str(e.component);
      str(e.operation);
      argument(e.argument);
    }
  }

  void bindings(const Bindings& list) {
    body_.uint(list.size());
    for (const BindingDecl& b : list) {
      // The target's index stands in for its path, and neither the path nor the JSON pointer is
      // written.
      body_.uint(b.target.object);
      str(b.type->name);
      str(b.operation);
      argument(b.argument);
    }
  }

  void object(std::size_t i) {
    const ObjectDecl& o = doc_.objects[i];
    // These defaults match the initial values in ObjectDecl, which a reader must put back when a
    // bit is clear. Change one there and it has to change here and in the reader too.
    const bool moved = o.position != glm::dvec3(0.0), turned = o.euler != glm::dvec3(0.0),
               scaled = o.scale != glm::dvec3(1.0), tagged = o.tag != "Untagged";
    // The active bit is inverted so that a wholly default object has flags 0. An inactive root
    // moved to (2, 0, 0) gives 1 + 64 = 65, and only its position follows the name. Keep and rigid
    // body are complete in their bits; nothing more is written for them.
    const unsigned flags =
        (o.active ? 0 : 1) | (o.keep ? 2 : 0) | (o.rigidBody ? 4 : 0) | (o.parent ? 8 : 0) |
        (tagged ? 16 : 0) | (o.layer ? 32 : 0) | (moved ? 64 : 0) | (turned ? 128 : 0) |
        (scaled ? 256 : 0) | (o.collider ? 512 : 0) | (o.shape ? 1024 : 0) | (o.ui ? 2048 : 0) |
        (o.animation ? 4096 : 0) | (o.collider && o.collider->margin != 0 ? 8192 : 0);
    body_.uint(flags);
    str(o.name);
    // Object 7 under parent 5 writes 2. Parents stand before their children, so the distance is at
    // least 1 and the unsigned subtraction can't wrap.
    if (o.parent) body_.uint(i - *o.parent);  // a distance back: small, and never forward
    if (tagged) str(o.tag);
    if (o.layer) body_.uint(static_cast<std::uint64_t>(o.layer));
    if (moved) vec(o.position);
    if (turned) vec(o.euler);
    if (scaled) vec(o.scale);
    if (o.collider) {
      vec(o.collider->center);
      vec(o.collider->size);
      if (o.collider->margin != 0) body_.number(o.collider->margin);
    }
    if (o.shape) {
      body_.uint(o.shape->cubes.size());
      for (const ShapeCube& c : o.shape->cubes) {
        for (int k = 0; k < 3; ++k) body_.sint(c.at[k]);
        color(c.color);
        str(c.mark);
      }
    }
    if (o.ui) ui(*o.ui);
    if (o.animation) body_.uint(controllers_.at(o.animation->controller.get()));
    body_.uint(o.components.size());
    for (const ComponentDecl& c : o.components) component(c);
  }

  // An anchor has no size written, and the other kinds have no scale written.
  void rect(UiKind kind, const UiRect& r, bool scaled) {
    vec(r.anchor);
    vec(r.offset);
    if (kind != UiKind::Anchor) vec(r.size);
    if (kind == UiKind::Anchor && scaled) body_.number(r.scale);
  }

  void ui(const UiDecl& decl) {
    const UiElement& e = decl.element;
    // The first rectangle's scale is written only when it isn't 1, with bit 8 to say so. The wide
    // rectangle has no such bit, so an anchor's wide scale is written even when it is 1.
    const bool scaled = e.kind == UiKind::Anchor && e.rect.scale != 1;
    const bool rectless = e.kind == UiKind::Anchor && !e.rect.pins;
    // The kind shares the byte with the flags and has only the two low bits, so its values must
    // stay below 4.
    body_.byte(static_cast<std::uint8_t>(static_cast<unsigned>(e.kind) | (e.wide ? 4u : 0u) |
                                         (scaled ? 8u : 0u) | (rectless ? 16u : 0u)));
    if (!rectless) rect(e.kind, e.rect, scaled);
    if (e.wide) rect(e.kind, *e.wide, true);
    color(e.color);
    if (e.kind == UiKind::Text) {
      body_.number(e.fontSize);
      body_.byte(static_cast<std::uint8_t>(e.align));
    }
    // Only a button's bindings are written; on other kinds onClick is dropped.
    if (e.kind == UiKind::Button) bindings(decl.onClick);
  }

  void component(const ComponentDecl& c) {
    str(c.type->name);
    body_.byte(c.enabled ? 1 : 0);
    body_.uint(c.fields.size());
    for (const FieldDecl& f : c.fields) {
      str(f.field->name);
      // The bytes don't say which alternative was held, so a reader must learn the value's kind
      // from the field whose name was just written.
      std::visit([this](const auto& v) { value(v); }, f.value);
    }
  }

  void value(double v) { body_.number(v); }
  void value(std::int64_t v) { body_.sint(v); }
  void value(bool v) { body_.byte(v ? 1 : 0); }
  void value(const std::string& v) { str(v); }
  // Shifted by one so that 0 can mean no object: object 0 is written as 1.
  void value(const ObjectPath& ref) { body_.uint(ref.path.empty() ? 0 : ref.object + 1); }
  // Same shift, with 0 for no reference. The type's name follows in place of the component's
  // index, which a reader has to find again.
  void value(const ComponentPath& ref) {
    body_.uint(ref.type ? ref.object.object + 1 : 0);
    if (ref.type) str(ref.type->name);
  }
  void value(const Bindings& list) { bindings(list); }

  const SceneDocument& doc_;
  ByteWriter body_;
  std::unordered_map<const AnimationController*, std::size_t> controllers_;
  std::vector<const AnimationController*> order_;
};

}  // namespace

std::string packScene(const SceneDocument& doc) {
  return SceneWriter(doc).run();
}

// Paths are written with forward slashes, whatever the platform's own separator.
std::string packSceneList(const std::vector<SceneListEntry>& list) {
  ByteWriter out;
  out.bytes(packed::kListMagic);
  out.uint(list.size());
  for (const SceneListEntry& e : list) {
    out.uint(static_cast<std::uint64_t>(e.buildIndex));
    out.text(e.name);
    out.text(e.file.generic_string());
  }
  return out.data();
}

}  // namespace quarterturn::engine
