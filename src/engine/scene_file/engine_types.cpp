// Scene file entries of our engine's component types: their own entries plus factory and fields.
#include <stdexcept>

#include "engine/camera.h"
#include "engine/presentation.h"
#include "engine/scene_file/type_registry.h"

namespace quarterturn::engine {
namespace {

// Builds the registry entries that let scene files create cameras, animators, particle effects and
// labels. sceneEntry() takes name and operations from a component's own type entry and adds a
// factory and settable fields. Each field holds a small setter that checks the value, throws
// std::invalid_argument if it is out of range, and writes it to the component.
// registerEngineTypes() must run on a registry before scene files that name these types are parsed
// with it.
double numberOf(const host::FieldValue& v) {
  // A whole number such as 60 may arrive as an integer and becomes 60.0. A value that is neither
  // kind of number makes std::get throw std::bad_variant_access.
  return std::holds_alternative<double>(v) ? std::get<double>(v)
                                           : static_cast<double>(std::get<std::int64_t>(v));
}

// Name and operations stay those of the type's own entry: bound events look them up on the
// live component, whose type() is that entry.
template <class T>
host::TypeInfo sceneEntry(std::vector<host::Field> fields) {
  const host::TypeInfo& own = T::typeInfo();
  return host::TypeInfo(own.name, own.operations, std::move(fields), host::factory<T>());
}

// The fields below are set only on components their own entry's factory made.
host::Field numberField(std::string_view name, void (*store)(host::Component&, double)) {
  host::Field f;
  f.name = name;
  f.kind = host::FieldKind::Float;
  // The setter travels inside the field, because the store function below captures nothing and
  // finds it again through self. The type named in kept() there has to match the pointer type
  // handed over here.
  f.keep(store);
  f.store = [](const host::Field& self, host::Component& c, const host::FieldValue& v) {
    self.kept<void (*)(host::Component&, double)>()(c, numberOf(v));
  };
  return f;
}

host::Field textField(std::string_view name, void (*store)(host::Component&, const std::string&)) {
  host::Field f;
  f.name = name;
  f.kind = host::FieldKind::Text;
  f.keep(store);
  f.store = [](const host::Field& self, host::Component& c, const host::FieldValue& v) {
    // Text only: a value holding a number makes std::get throw std::bad_variant_access.
    self.kept<void (*)(host::Component&, const std::string&)>()(c, std::get<std::string>(v));
  };
  return f;
}

// Built on the first call and kept until the program ends, so references to the entry stay valid;
// the three functions after this one work the same way.
const host::TypeInfo& camera() {
  static const host::TypeInfo info = sceneEntry<PerspectiveCamera>(
      {numberField(
           "verticalFovDegrees",
           [](host::Component& c, double degrees) {
             // Written as a negated range so that NaN, for which every comparison is false, is
             // refused too. Both ends are excluded: 0 and 180 fail, 60 passes.
             if (!(degrees > 0 && degrees < 180))
               throw std::invalid_argument("the field of view must be between 0 and 180 degrees");
             static_cast<PerspectiveCamera&>(c).verticalFovDegrees = static_cast<float>(degrees);
           }),
       numberField("wideViewHeight",
                   [](host::Component& c, double pixels) {
                     // Here both ends are allowed, so 0 is a valid height; NaN still fails.
                     if (!(pixels >= 0 && pixels <= 100000))
                       throw std::invalid_argument(
                           "the wide view's height must be between 0 and 100000 pixels");
                     static_cast<PerspectiveCamera&>(c).wideViewHeight = static_cast<float>(pixels);
                   }),
       numberField("wideViewWidth",
                   [](host::Component& c, double pixels) {
                     if (!(pixels >= 0 && pixels <= 100000))
                       throw std::invalid_argument(
                           "the wide view's width must be between 0 and 100000 pixels");
                     static_cast<PerspectiveCamera&>(c).wideViewWidth = static_cast<float>(pixels);
                   }),
       numberField("wideViewX",
                   [](host::Component& c, double pixels) {
                     // Unlike the width and height, the centre may be negative.
                     if (!(pixels >= -100000 && pixels <= 100000))
                       throw std::invalid_argument(
                           "the wide view's centre must be within 100000 pixels");
                     static_cast<PerspectiveCamera&>(c).wideViewX = static_cast<float>(pixels);
                   }),
       numberField("wideViewY", [](host::Component& c, double pixels) {
         if (!(pixels >= -100000 && pixels <= 100000))
           throw std::invalid_argument("the wide view's centre must be within 100000 pixels");
         static_cast<PerspectiveCamera&>(c).wideViewY = static_cast<float>(pixels);
       })});
  return info;
}

const host::TypeInfo& animator() {
  // Its states and clips come from the object's "animation" entry, not from fields.
  static const host::TypeInfo info = sceneEntry<TriggerAnimator>({});
  return info;
}

const host::TypeInfo& particleEffect() {
  static const host::TypeInfo info =
      sceneEntry<BurstEffect>({numberField("emissionRate", [](host::Component& c, double rate) {
        // Zero is accepted and is also the rate a new effect has before this field is set.
        if (rate < 0) throw std::invalid_argument("the emission rate must not be negative");
        static_cast<BurstEffect&>(c).setEmissionRate(static_cast<float>(rate));
      })});
  return info;
}

const host::TypeInfo& text() {
  static const host::TypeInfo info =
      sceneEntry<Label>({textField("text", [](host::Component& c, const std::string& text) {
        static_cast<Label&>(c).setText(text);
      })});
  return info;
}

}  // namespace

void registerEngineTypes(TypeRegistry& registry) {
  // The list holds pointers because an initializer list cannot hold references; the entries
  // themselves are not copied into it.
  for (const host::TypeInfo* type : {&camera(), &animator(), &particleEffect(), &text()})
    registry.add(*type);
}

}  // namespace quarterturn::engine
