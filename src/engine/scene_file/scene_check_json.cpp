// The check for a scene read from JSON: complaints at pointers, objects found by path.
#include "engine/scene_file/object_paths.h"
#include "engine/scene_file/scene_check.h"

namespace quarterturn::engine {
namespace {

class JsonPlaces final : public ScenePlaces {
 public:
  explicit JsonPlaces(const JsonSource& source) : source_(source) {}
  [[noreturn]] void fail(const std::string& pointer, const std::string& message) const override {
    source_.fail(pointer, message);
  }
  std::size_t resolve(const SceneDocument& doc, const ObjectPath& ref) const override {
    return resolvePath(doc, ref.path, ref.pointer, source_);
  }

 private:
  const JsonSource& source_;
};

}  // namespace

void checkScene(SceneDocument& doc, const JsonSource& source) {
  checkScene(doc, JsonPlaces(source));
}

}  // namespace quarterturn::engine
