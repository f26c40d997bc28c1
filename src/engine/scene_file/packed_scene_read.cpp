// The packed scene reader. The bytes were written from a checked document, but whatever
// reaches a player's machine is read as if anyone could have made it: every count, index,
// kind and name is checked here, the rules the JSON reader applies to values too, and then
// the same cross-checks as a JSON scene's before anything is built.
#include <cfloat>
#include <limits>
#include <set>
#include <tuple>
#include <unordered_set>

#include "engine/scene_file/packed_bytes.h"
#include "engine/scene_file/packed_scene.h"
#include "engine/scene_file/scene_check.h"
#include "engine/scene_file/scene_file_error.h"
#include "engine/scene_file/scene_limits.h"
#include "engine/scene_file/text_file.h"

namespace quarterturn::engine {
namespace {

using packed::bytePlace;
using packed::ByteReader;

// Reads one packed scene from front to back and gives back a SceneDocument. unpackScene checks the
// size, has SceneReader::run read the controllers and then the objects with their shapes,
// interface elements and components, and passes the result to checkScene with a PackedPlaces that
// reports byte places. References may name objects that come later, so refs_ collects pointers to
// them and run checks and names them at the end. This relies on the vectors that hold references
// being reserved before they are filled. The first bad value throws, so no partial document gets
// out.
constexpr int kReach = 64;  // the farthest grid cell from a piece's origin
constexpr double kLongestClip = 3600;
constexpr double kPixels = 100000;
// 16383 is 2^14 - 1, so a value with any higher bit set is refused; a new flag in object() needs
// this mask widened too.
constexpr unsigned kObjectFlags = 16383;  // the fourteen flags an object may carry
constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();

// Lets checkScene report problems in a packed scene. The pointers stored in the document were made
// by bytePlace while reading, so fail can pass them on unchanged as the place.
class PackedPlaces final : public ScenePlaces {
 public:
  explicit PackedPlaces(std::string file) : file_(std::move(file)) {}
  [[noreturn]] void fail(const std::string& pointer, const std::string& message) const override {
    throw SceneFileError(file_, pointer, std::nullopt, message);
  }
  // Indices were checked as they were read.
  std::size_t resolve(const SceneDocument&, const ObjectPath& ref) const override {
    // run has refused an index beyond the objects before checkScene is called, so the index is the
    // answer and the path text need not be searched.
    return ref.object;
  }

 private:
  std::string file_;
};

// Holds the state for reading one scene and is used for a single run, which moves the document
// out. The document keeps the type and field pointers found through types_, so these must stay
// valid for as long as the document is used.
class SceneReader {
 public:
  SceneReader(std::string_view bytes, const TypeRegistry& types, const std::string& file)
      : in_(bytes, file), types_(types) {}

  SceneDocument run() {
    // Testing the length first gives a file shorter than the magic this message instead of a
    // complaint about its end.
    if (in_.left() < packed::kSceneMagic.size() ||
        in_.bytes(packed::kSceneMagic.size()) != packed::kSceneMagic)
      in_.failAt(0, "not a packed scene of this engine's format");
    const std::size_t controllers = items(limits::kArrayElements);
    std::unordered_set<std::string> names;
    for (std::size_t i = 0; i < controllers; ++i) {
      const std::size_t at = in_.offset();
      auto c = std::make_shared<const AnimationController>(controller());
      if (!names.insert(c->name).second)
        in_.failAt(at, "the animation controller '" + c->name + "' is defined twice");
      // The place stored here is that of the definition. An object that uses the controller copies
      // this entry, sharing the controller itself, and puts its own place over it.
      controllers_.push_back({std::move(c), bytePlace(at), ""});
    }
    const std::size_t objects = items(limits::kObjects);
    // Kept in place from here on: refs_ points into the objects.
    doc_.objects.reserve(objects);
    pathBytes_.reserve(objects);
    depth_.reserve(objects);
    for (std::size_t i = 0; i < objects; ++i) object();
    if (in_.left()) in_.failAt(in_.offset(), "bytes after the end of the scene");
    // Paths are measured before they are built: pathBytes_ already has their lengths, so an
    // oversized one is refused without allocating it.
    for (const auto& [ref, at] : refs_) {
      if (ref->object >= doc_.objects.size())
        in_.failAt(at, "object " + std::to_string(ref->object) + " of " +
                           std::to_string(doc_.objects.size()));
      // A JSON file spells every path out, within a string's limit and its own size.
      const std::size_t bytes = pathBytes_[ref->object];
      if (bytes > limits::kStringBytes)
        in_.failAt(at, "a reference to an object whose path is " + std::to_string(bytes) +
                           " bytes long, beyond a path's limit of " +
                           std::to_string(limits::kStringBytes));
      // A reference takes few bytes in the file but its path counts in full. For a path of 100
      // bytes the sum passes 4 MiB, 4194304 bytes, at the 41944th reference.
      if ((pathText_ += bytes) > limits::kFileBytes)
        in_.failAt(at, "references whose paths come to more than " +
                           std::to_string(limits::kFileBytes) + " bytes");
      // Replaces the '?' that reference() left in place.
      ref->path = pathOf(ref->object);
    }
    return std::move(doc_);
  }

 private:
  std::string str() { return std::string(in_.text(limits::kStringBytes)); }
  // A count of things that are each a value of the JSON form, kept to its limit of values.
  std::size_t items(std::size_t most) {
    const std::size_t at = in_.offset();
    const std::size_t n = in_.count(most);
    // The total runs over the whole scene, so a count within its own limit can still be refused.
    // It throws as soon as the limit is passed, which also keeps the sum from growing until it
    // wraps.
    if ((values_ += n) > limits::kValues)
      in_.failAt(at, "more than " + std::to_string(limits::kValues) + " values in the scene");
    return n;
  }
  std::string name(std::string_view what) {
    const std::size_t at = in_.offset();
    std::string s = str();
    if (s.empty()) in_.failAt(at, std::string(what) + " must not be empty");
    return s;
  }
  glm::dvec3 vec3(double lo, double hi) {
    glm::dvec3 v;
    // Read in a loop because C++ does not fix the order in which a call's arguments are evaluated,
    // and the components must be taken in file order.
    for (int i = 0; i < 3; ++i) v[i] = in_.number(lo, hi);
    return v;
  }
  glm::dvec2 vec2(double lo, double hi) {
    glm::dvec2 v;
    for (int i = 0; i < 2; ++i) v[i] = in_.number(lo, hi);
    return v;
  }
  Rgba color() {
    const std::string_view b = in_.bytes(4);
    // The casts keep bytes above 127 right where char is signed: 0xFF is -1 as such a char and
    // becomes 255 again.
    return {static_cast<std::uint8_t>(b[0]), static_cast<std::uint8_t>(b[1]),
            static_cast<std::uint8_t>(b[2]), static_cast<std::uint8_t>(b[3])};
  }
  // A flag comes first, so that no argument and an argument of 0 stay different; operation() then
  // asks for the matching form of the call.
  std::optional<int> argument() {
    if (!in_.flag()) return std::nullopt;
    return static_cast<int>(in_.sint(kMin, kMax));
  }

  const host::TypeInfo& type() {
    const std::size_t at = in_.offset();
    const std::string n = str();
    const host::TypeInfo* t = types_.find(n);
    if (!t) in_.failAt(at, "unknown component type '" + n + "'");
    return *t;
  }
  // The caller passes the name's offset because the argument has been read by now and in_ stands
  // beyond both. Just the form that is used must exist.
  void operation(std::size_t at, const host::TypeInfo& type, const std::string& name,
                 bool withArgument) {
    const host::Operation* op = type.find(name);
    if (!op) in_.failAt(at, type.name + " has no operation '" + name + "'");
    if (withArgument && !op->callWithInt)
      in_.failAt(at, type.name + "." + name + " takes no argument");
    if (!withArgument && !op->call)
      in_.failAt(at, type.name + "." + name + " needs an integer argument");
  }

  // Triggers and states are read before the transitions, which give them by index; the indices are
  // turned into names here, so the finished controller holds no indices.
  AnimationController controller() {
    AnimationController c;
    c.name = name("a controller's name");
    const std::size_t triggers = items(limits::kArrayElements);
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < triggers; ++i) {
      const std::size_t at = in_.offset();
      c.triggers.push_back(name("a trigger"));
      if (!seen.insert(c.triggers.back()).second)
        in_.failAt(at, "the trigger '" + c.triggers.back() + "' is listed twice");
    }
    const std::size_t states = items(limits::kArrayElements);
    // Below, states - 1 is the largest index allowed; with no states it would wrap round to a huge
    // number and let bad indices through.
    if (states == 0) in_.failAt(in_.offset(), "a controller needs at least one state");
    seen.clear();
    for (std::size_t i = 0; i < states; ++i) {
      const std::size_t at = in_.offset();
      AnimationState s;
      s.name = name("a state's name");
      if (!seen.insert(s.name).second)
        in_.failAt(at, "the state '" + s.name + "' is defined twice");
      if (in_.flag()) s.clip = clip();
      c.states.push_back(std::move(s));
    }
    const std::size_t transitions = items(limits::kArrayElements);
    for (std::size_t i = 0; i < transitions; ++i) {
      const std::size_t at = in_.offset();
      // Bit 1 says that a 'from' state follows, bit 2 that a trigger does. A value of 3 is
      // followed by from, to and trigger in that order, while 0 is refused below, as there is
      // neither a trigger nor a clip to wait for.
      const std::uint64_t flags = in_.uint(3);
      AnimationTransition t;
      const AnimationState* from = nullptr;
      // The pointer into states stays good because no state is added after this point.
      if (flags & 1) from = &c.states[in_.size(states - 1)];
      if (from) t.from = from->name;
      t.to = c.states[in_.size(states - 1)].name;
      if (flags & 2) {
        // Tested before size() - 1 is formed, which would wrap for an empty list.
        if (c.triggers.empty()) in_.failAt(in_.offset(), "the controller has no triggers");
        t.trigger = c.triggers[in_.size(c.triggers.size() - 1)];
      } else if (!from || !from->clip || from->clip->loop) {
        in_.failAt(at, "a transition without a trigger needs a 'from' state whose clip ends");
      }
      c.transitions.push_back(std::move(t));
    }
    return c;
  }

  AnimationClip clip() {
    AnimationClip c;
    const std::size_t at = in_.offset();
    c.length = in_.number(0, kLongestClip);
    // The range given to number() includes 0, so that value needs its own refusal.
    if (c.length == 0) in_.failAt(at, "a clip must last longer than 0 seconds");
    c.loop = in_.flag();
    // There are four properties, 0 to 3, and none may come twice, so a clip has at most four
    // tracks.
    const std::size_t tracks = items(4);
    for (std::size_t i = 0; i < tracks; ++i) {
      const std::size_t trackAt = in_.offset();
      AnimationTrack t;
      t.property = static_cast<AnimatedProperty>(in_.uint(3));
      for (const AnimationTrack& other : c.tracks)
        if (other.property == t.property)
          in_.failAt(trackAt, "the clip already has a track of this property");
      const std::size_t keys = items(limits::kArrayElements);
      if (keys == 0) in_.failAt(in_.offset(), "a track needs at least one key");
      for (std::size_t k = 0; k < keys; ++k) {
        const std::size_t keyAt = in_.offset();
        AnimationKey key;
        key.time = in_.number(0, c.length);
        // Key times must strictly increase, whereas events may share a time: 0.5 followed by 0.5
        // is refused for keys and accepted for events.
        if (!t.keys.empty() && key.time <= t.keys.back().time)
          in_.failAt(keyAt, "keys must be in increasing time order");
        // Opacity is stored as one number and goes into x; the other properties take three.
        // Reading three for opacity would put everything after it out of step.
        key.value = t.property == AnimatedProperty::Opacity ? glm::dvec3(in_.number(0, 1), 0, 0)
                                                            : vec3(-FLT_MAX, FLT_MAX);
        t.keys.push_back(key);
      }
      c.tracks.push_back(std::move(t));
    }
    const std::size_t events = items(limits::kArrayElements);
    for (std::size_t i = 0; i < events; ++i) {
      const std::size_t eventAt = in_.offset();
      AnimationEvent e;
      e.time = in_.number(0, c.length);
      if (!c.events.empty() && e.time < c.events.back().time)
        in_.failAt(eventAt, "events must be in time order");
      const host::TypeInfo& t = type();
      e.component = t.name;
      // The type is read before the operation, since the name is looked up among that type's
      // operations.
      const std::size_t opAt = in_.offset();
      e.operation = name("an operation");
      e.argument = argument();
      operation(opAt, t, e.operation, e.argument.has_value());
      c.events.push_back(std::move(e));
    }
    return c;
  }

  // Object indices may point ahead; they are checked once every object is read.
  void reference(ObjectPath& ref, std::size_t object, std::size_t at) {
    ref.pointer = bytePlace(at);
    ref.object = object;
    // Not empty: it names an object; its names are filled in at the end. (Assigned as a
    // character: GCC 12 at -O3 warns, wrongly, of an overlapping copy for the literal.)
    ref.path.assign(1, '?');
    // The address is kept, so ref must already be in its final place and must not be moved or
    // assigned over as a whole afterwards.
    refs_.emplace_back(&ref, at);
  }

  Bindings bindings() {
    Bindings out;
    const std::size_t n = items(limits::kArrayElements);
    out.reserve(n);  // refs_ keeps pointers into it
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t at = in_.offset();
      BindingDecl& b = out.emplace_back();
      b.pointer = bytePlace(at);
      // This bound just keeps the number sensible. Whether the object exists is settled in run(),
      // once the objects have been counted.
      reference(b.target, in_.size(limits::kObjects), at);
      b.type = &type();
      const std::size_t opAt = in_.offset();
      b.operation = name("an operation");
      b.argument = argument();
      operation(opAt, *b.type, b.operation, b.argument.has_value());
    }
    // Moving the vector into the document hands over its buffer, so the addresses kept in refs_
    // still point at the same bindings.
    return out;
  }

  // Optional parts follow in the fixed order of the tests below, and a part whose flag is clear
  // takes no bytes and leaves the declaration's default. The margin, though its flag is the
  // highest, is read straight after the collider it belongs to.
  void object() {
    const std::size_t at = in_.offset();
    const std::size_t index = doc_.objects.size();
    const auto flags = static_cast<unsigned>(in_.uint(kObjectFlags));
    ObjectDecl& o = doc_.objects.emplace_back();
    o.pointer = bytePlace(at);
    // This flag is turned round: a set bit means inactive, so flags of 0 give an active object.
    o.active = !(flags & 1);
    o.keep = flags & 2;
    o.rigidBody = flags & 4;
    const std::size_t nameAt = in_.offset();
    o.name = name("an object name");
    if (o.name.find('/') != std::string::npos)
      in_.failAt(nameAt, "an object name must not contain '/'");
    if (o.name == "*")
      in_.failAt(nameAt, "'*' is not an object name: paths use it for a first child");
    if (flags & 8) {
      // The parent is stored as a distance back: object 5 with a distance of 2 has parent 3. The
      // distance is at most index, so the subtraction cannot go below 0. Parents thus come before
      // their children, which rules out cycles and means that the parent's depth and path length
      // are already known.
      const std::size_t back = in_.size(index);
      if (back == 0) in_.failAt(in_.offset() - 1, "an object cannot be its own parent");
      o.parent = index - back;
      doc_.objects[*o.parent].children.push_back(index);
      depth_.push_back(depth_[*o.parent] + 1);
      if (depth_.back() > limits::kObjectDepth)
        in_.failAt(at, "an object nested more than " + std::to_string(limits::kObjectDepth) +
                           " levels deep");
      // Adds the parent's path, a slash and the name: "Board" and "Tile" give 5 + 1 + 4 = 10. Both
      // branches add one entry to depth_ and pathBytes_, keeping them in step with the objects.
      pathBytes_.push_back(pathBytes_[*o.parent] + 1 + o.name.size());
    } else {
      doc_.roots.push_back(index);
      depth_.push_back(1);
      pathBytes_.push_back(o.name.size());
    }
    if (o.keep && o.parent) in_.failAt(at, "only root objects can be kept across loads");
    if (flags & 16) o.tag = name("a tag");
    if (flags & 32) o.layer = static_cast<int>(in_.uint(31));
    if (flags & 64) o.position = vec3(-FLT_MAX, FLT_MAX);
    if (flags & 128) o.euler = vec3(-FLT_MAX, FLT_MAX);
    if (flags & 256) {
      const std::size_t scaleAt = in_.offset();
      o.scale = vec3(-FLT_MAX, FLT_MAX);
      if (o.scale.x == 0 || o.scale.y == 0 || o.scale.z == 0)
        in_.failAt(scaleAt, "a scale must not be 0");
    }
    // Braces evaluate from left to right, so the first vector is read first; parentheses would not
    // promise that. The second vector must not be negative.
    if (flags & 512) o.collider = BoxCollider{vec3(-FLT_MAX, FLT_MAX), vec3(0, FLT_MAX)};
    if (flags & 8192) {
      if (!o.collider) in_.failAt(at, "a collider's margin without a collider");
      o.collider->margin = in_.number(0, FLT_MAX);
    }
    if (flags & 1024) o.shape = shape();
    if (flags & 2048) o.ui = ui();
    if (flags & 4096) {
      const std::size_t useAt = in_.offset();
      if (controllers_.empty()) in_.failAt(useAt, "the scene has no animation controllers");
      o.animation = controllers_[in_.size(controllers_.size() - 1)];
      o.animation->pointer = bytePlace(useAt);
    }
    const std::size_t components = items(limits::kArrayElements);
    // The fields in a component can hold references, so this vector must not reallocate while it
    // is filled.
    o.components.reserve(components);
    for (std::size_t i = 0; i < components; ++i) component(o.components.emplace_back());
  }

  PieceShape shape() {
    const std::size_t at = in_.offset();
    // shaped_ and cubes_ add up over the whole scene, so many shapes of modest size are limited as
    // well as one large one.
    if (++shaped_ > limits::kShapedObjects)
      in_.failAt(at, "more than " + std::to_string(limits::kShapedObjects) +
                         " objects with shapes in the scene");
    const std::size_t cubes = items(limits::kCubesPerShape);
    if (cubes == 0) in_.failAt(at, "a shape needs at least one cube");
    if ((cubes_ += cubes) > limits::kCubes)
      in_.failAt(at,
                 "more than " + std::to_string(limits::kCubes) + " cubes in the scene's shapes");
    PieceShape s;
    // An ordered set, as the standard library has no hash for tuples.
    std::set<std::tuple<int, int, int>> taken;
    for (std::size_t i = 0; i < cubes; ++i) {
      const std::size_t cubeAt = in_.offset();
      ShapeCube c;
      for (int k = 0; k < 3; ++k) c.at[k] = static_cast<int>(in_.sint(-kReach, kReach));
      if (!taken.emplace(c.at.x, c.at.y, c.at.z).second)
        in_.failAt(cubeAt, "another cube of the shape is already in this cell");
      c.color = color();
      // Read with str() and not name(), because a mark may be empty.
      c.mark = str();
      s.cubes.push_back(std::move(c));
    }
    return s;
  }

  // The fields come as anchor, offset, then size or scale. An anchor has no size, and its scale is
  // read if the caller says that one is there; otherwise the default stays.
  UiRect rect(UiKind kind, bool scaled) {
    UiRect r;
    r.anchor = vec2(0, 1);
    r.offset = vec2(-kPixels, kPixels);
    if (kind != UiKind::Anchor) r.size = vec2(0, kPixels);
    if (kind == UiKind::Anchor && scaled) {
      const std::size_t at = in_.offset();
      r.scale = in_.number(0, 20);
      if (r.scale > 0 && r.scale < 0.05)
        in_.failAt(at, "a scale must be 0 (not drawn) or 0.05 to 20");
    }
    return r;
  }

  UiDecl ui() {
    UiDecl decl;
    decl.pointer = bytePlace(in_.offset());
    UiElement& e = decl.element;
    // The kind, plus 4 when a wide rectangle follows the element's own, plus 8 when an
    // anchor's own rectangle carries a scale (a wide one always does), plus 16 when an anchor
    // has no rectangle of its own.
    const std::size_t kindAt = in_.offset();
    // The low two bits are the kind. An anchor's kind plus 20, which is 16 + 4, has no rectangle
    // of its own and is followed straight away by the wide one.
    const std::uint64_t kind = in_.uint(31);
    e.kind = static_cast<UiKind>(kind & 3);
    if (kind & 16) {
      if (e.kind != UiKind::Anchor) in_.failAt(kindAt, "only an anchor may lack a rectangle");
      e.rect.pins = false;
    } else {
      e.rect = rect(e.kind, kind & 8);
    }
    if (kind & 4) e.wide = rect(e.kind, true);
    e.color = color();
    if (e.kind == UiKind::Text) {
      e.fontSize = in_.number(1, 512);
      e.align = static_cast<TextAlign>(in_.uint(2));
    }
    if (e.kind == UiKind::Button) decl.onClick = bindings();
    return decl;
  }

  void component(ComponentDecl& c) {
    const std::size_t at = in_.offset();
    c.pointer = bytePlace(at);
    c.type = &type();
    if (!c.type->create)
      in_.failAt(at, "component type '" + c.type->name + "' cannot be made by scene files");
    c.enabled = in_.flag();
    const std::size_t fields = items(limits::kObjectMembers);
    // Values are filled in after they are placed here, and references inside them are remembered
    // by address, so room is made first.
    c.fields.reserve(fields);
    for (std::size_t i = 0; i < fields; ++i) {
      const std::size_t fieldAt = in_.offset();
      const std::string n = str();
      const host::Field* field = c.type->field(n);
      if (!field) in_.failAt(fieldAt, c.type->name + " has no field '" + n + "'");
      // An event field is reached through eventOf and the other kinds through store; a field
      // without the one it needs is refused.
      const bool settable = field->kind == host::FieldKind::Event ? field->eventOf != nullptr
                                                                  : field->store != nullptr;
      if (!settable)
        in_.failAt(fieldAt, c.type->name + "." + n + " cannot be set from scene files");
      // The new field is not in the list yet, so a match means that an earlier one set it. A type
      // gives the same Field for the same name, so comparing pointers is enough.
      for (const FieldDecl& other : c.fields)
        if (other.field == field) in_.failAt(fieldAt, c.type->name + "." + n + " is set twice");
      FieldDecl& f = c.fields.emplace_back();
      f.field = field;
      f.pointer = bytePlace(fieldAt);
      value(f, fieldAt);
    }
  }

  void value(FieldDecl& f, std::size_t at) {
    switch (f.field->kind) {
      case host::FieldKind::Float:
        f.value = in_.number(-FLT_MAX, FLT_MAX);
        return;
      case host::FieldKind::Int:
        // The full 64-bit range is let through here, unlike an operation's argument, which must
        // fit an int.
        f.value = in_.sint();
        return;
      case host::FieldKind::Bool:
        f.value = in_.flag();
        return;
      case host::FieldKind::Text:
        f.value = str();
        return;
      case host::FieldKind::Event:
        f.value = bindings();
        return;
      case host::FieldKind::Object: {
        // Targets are stored plus one: 0 means no object and 1 means object 0. The value is set
        // first, so that reference() gets the address of the path inside the variant; assigning
        // f.value later would undo what it recorded.
        f.value = ObjectPath{"", bytePlace(at), 0};
        const std::size_t target = in_.size(limits::kObjects);
        if (target) reference(std::get<ObjectPath>(f.value), target - 1, at);
        return;
      }
      case host::FieldKind::Component: {
        f.value = ComponentPath{{"", bytePlace(at), 0}, nullptr, 0};
        const std::size_t target = in_.size(limits::kObjects);
        // Without a target no type name follows, so reading one here would eat into the next
        // value.
        if (!target) return;
        auto& ref = std::get<ComponentPath>(f.value);
        reference(ref.object, target - 1, at);
        ref.type = &type();
        return;
      }
    }
    // Reached for a kind that none of the cases above handles, as those all return.
    in_.failAt(at, "a field of a kind scene files cannot set");
  }

  // Fills the path from its end while walking up the parents. For "Board/Tile" it starts with ten
  // slashes, writes "Tile" at 6, steps over the slash at 5 and writes "Board" at 0. The walk ends
  // because a parent's index is lower than its child's.
  std::string pathOf(std::size_t object) const {
    std::string path(pathBytes_[object], '/');
    std::size_t end = path.size();
    for (std::optional<std::size_t> o = object; o; o = doc_.objects[*o].parent) {
      const std::string& name = doc_.objects[*o].name;
      end -= name.size();
      path.replace(end, name.size(), name);
      if (end) --end;  // the slash before it stays
    }
    return path;
  }

  ByteReader in_;
  const TypeRegistry& types_;
  std::vector<AnimationUse> controllers_;
  SceneDocument doc_;
  // Running totals for the whole scene: objects with shapes, their cubes, counted values, and the
  // bytes of the references' paths.
  std::size_t shaped_ = 0, cubes_ = 0, values_ = 0, pathText_ = 0;
  // Of each object read so far: how deep it is (a root is 1) and how long its path is.
  std::vector<int> depth_;
  std::vector<std::size_t> pathBytes_;
  // Where each reference sits in the document, to check and name once every object is known.
  // Vectors that hold references are sized before they are filled, so these stay valid.
  std::vector<std::pair<ObjectPath*, std::size_t>> refs_;
};

}  // namespace

SceneDocument unpackScene(std::string_view bytes, const TypeRegistry& types,
                          const std::string& file) {
  // The size is checked before the reader is made, so an oversized file is refused without reading
  // a value.
  if (bytes.size() > limits::kFileBytes)
    throw SceneFileError(file, "", std::nullopt, tooLargeFile(bytes.size()));
  SceneDocument doc = SceneReader(bytes, types, file).run();
  // Has to follow run(), which gives the references the indices that PackedPlaces hands back.
  checkScene(doc, PackedPlaces(file));
  return doc;
}

}  // namespace quarterturn::engine
