// Scene files past the documented limits are refused with one error that names the file, the
// place and the limit, before the text costs more than its own size; files at the limits load.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/scene_file/scene_limits.h"
#include "engine/scene_file/scene_list.h"
#include "engine/scene_file/scene_loader.h"
#include "support/scratch_files.h"

namespace quarterturn::engine {
namespace {

TypeRegistry engineTypes() {
  TypeRegistry types;
  registerEngineTypes(types);
  return types;
}

// `item` n times, comma separated; "{i}" in `item` becomes the count so far.
std::string listOf(std::size_t n, const std::string& item) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    std::string one = item;
    // Only the first "{i}" in an item is replaced, so an item can use the count once.
    if (const auto at = one.find("{i}"); at != std::string::npos)
      one.replace(at, 3, std::to_string(i));
    out += (i ? "," : "") + one;
  }
  return out;
}

std::string scene(const std::string& objects) {
  return "{\"objects\": [" + objects + "]}";
}

// A piece with `n` cubes in distinct cells of one 129-wide plane.
std::string piece(std::size_t n) {
  std::string cubes;
  // Columns run from -64 to 64, then the next row starts: cube 128 is at (64, -64) and cube 129 at
  // (-64, -63). The casts to int come before the subtraction, since an unsigned index minus 64
  // would wrap for small values.
  for (std::size_t i = 0; i < n; ++i)
    cubes += (i ? "," : "") + std::string("{\"at\": [") + std::to_string(int(i % 129) - 64) + ", " +
             std::to_string(int(i / 129) - 64) + ", 0], \"color\": \"#ffffff\"}";
  return R"({"name": "P", "shape": {"cubes": [)" + cubes + "]}}";
}

// A clip whose one track has `n` keys.
std::string clipWithKeys(std::size_t n) {
  // Key i is at i * 0.0001 s, so the times rise without repeats, and even 10000 keys end at 0.9999
  // s, well inside the clip's length of 3600.
  return R"({"animationControllers": [{"name": "C", "states": [{"name": "S", "clip": {
    "length": 3600, "tracks": [{"property": "opacity", "keys": [)" +
         listOf(n, R"({"time": {i}e-4, "value": 1})") + "]}]}}]}], \"objects\": []}";
}

struct OverLimit {
  std::string what;
  std::string text;
  std::string pointer;
  // Empty when the file is refused by its size alone, which belongs to no line.
  std::optional<int> line;
  std::string message;  // a part of it, which names the limit
};

// GoogleTest finds this overload by the argument's type and prints a failing row by its name
// instead of dumping the struct's bytes.
void PrintTo(const OverLimit& row, std::ostream* os) {
  *os << row.what;
}

const std::string kMembers = R"({"objects": [{"name": "A", "components": [{"type": "Text",
  "fields": {)" + listOf(limits::kObjectMembers + 1, R"("text{i}": "")") +
                             "}}]}]}";
const std::string kLongKeysDeep = [] {
  // Pointers here run to half a megabyte; one per element would be gigabytes.
  std::string open, close;
  // Each key has 4000 bytes, under the 4096 allowed, and the inner array's 9000 elements are under
  // 10000. No limit is passed, so the row expects the unknown outermost key to be reported
  // instead.
  for (int i = 0; i < 100; ++i) {
    open += "{\"" + std::string(4000, 'k') + "\":";
    close += "}";
  }
  return open + "[" + listOf(9000, "0") + "]" + close;
}();

// Texts are built from the constants in limits, but messages and pointers spell the numbers out,
// so changing a limit means changing its rows. Pointers count from 0: /objects/4096 is the 4097th
// object. In ManyValues the outer array, ten inner arrays and their 10 * 9999 zeros make 100001
// values, so the first one too many is the last zero of the tenth array, /9/9998. ManyCubes needs
// 4096 / 512 + 1 = 9 full pieces, and the ninth is /objects/8.
const OverLimit kOverLimits[] = {
    {"FileLargerThanTheLimit", std::string(limits::kFileBytes + 1, ' '), "", std::nullopt,
     "the file is 4194305 bytes long; scene files may hold at most 4194304 bytes"},
    {"LongString", scene("{\"name\": \"" + std::string(limits::kStringBytes + 1, 'n') + "\"}"),
     "/objects/0/name", 1, "a string longer than 4096 bytes"},
    {"LongKey", "\n{\"" + std::string(limits::kStringBytes + 1, 'k') + "\": 1}", "", 2,
     "a key longer than 4096 bytes"},
    {"ManyMembers", kMembers, "/objects/0/components/0/fields", 2,
     "an object of more than 256 members"},
    {"LongArray",
     "{\"objects\": [\n{\"name\": \"A\", \"shape\": {\"cubes\": [\n" +
         listOf(limits::kArrayElements + 1, "0") + "]}}]}",
     "/objects/0/shape/cubes", 2, "an array of more than 10000 elements"},
    {"LongArrayAtTheTop", "[" + listOf(2'000'000, "0") + "]", "", 1,
     "an array of more than 10000 elements"},
    {"ManyValues", "[" + listOf(11, "[" + listOf(9'999, "0") + "]") + "]", "/9/9998", 1,
     "more than 100000 values in the file"},
    {"ManyObjects", scene(listOf(limits::kObjects + 1, R"({"name": "o"})")), "/objects/4096", 1,
     "more than 4096 objects in the scene"},
    {"ManyPieces", scene(listOf(limits::kShapedObjects + 1, piece(1))), "/objects/256/shape", 1,
     "more than 256 objects with shapes in the scene"},
    {"LargePiece", scene(piece(limits::kCubesPerShape + 1)), "/objects/0/shape/cubes", 1,
     "a shape of more than 512 cubes"},
    {"ManyCubes", scene(listOf(limits::kCubes / limits::kCubesPerShape + 1, piece(512))),
     "/objects/8/shape", 1, "more than 4096 cubes in the scene's shapes"},
    {"RepeatedKeyThenALongString",
     "{\"a\": 1, \"a\": 2,\n\"objects\": [{\"name\": \"" +
         std::string(limits::kStringBytes + 1, 'n') + "\"}]}",
     "/objects/0/name", 2, "a string longer than 4096 bytes"},
    {"LongKeysNestedDeep", kLongKeysDeep, "/" + std::string(4000, 'k'), 1, "unknown key"},
};

class ScenesOverALimit : public ::testing::TestWithParam<OverLimit> {};

TEST_P(ScenesOverALimit, AreRefusedWithTheLimitNamed) {
  const OverLimit& row = GetParam();
  const TypeRegistry types = engineTypes();
  Engine e;
  try {
    loadSceneText(e, types, row.text, "big.json");
    // FAIL returns from the test, so the check after the catch runs only once the scene has been
    // refused.
    FAIL() << "accepted";
  } catch (const SceneFileError& error) {
    EXPECT_EQ(error.file(), "big.json");
    EXPECT_EQ(error.pointer(), row.pointer);
    EXPECT_EQ(error.line(), row.line);
    EXPECT_NE(error.message().find(row.message), std::string::npos) << error.message();
  }
  // A refused scene must leave nothing behind, even where the fault comes after thousands of valid
  // objects.
  EXPECT_TRUE(e.nodes().empty());
}

// The row's name becomes part of the test's name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Table, ScenesOverALimit, ::testing::ValuesIn(kOverLimits),
                         [](const auto& row) { return row.param.what; });

TEST(ScenesAtTheLimits, Load) {
  const TypeRegistry types = engineTypes();
  // Each text sits exactly on a limit, so a check that refused the limit itself would fail here.
  // The third reaches two at once: 8 pieces of 512 cubes make 4096.
  const std::string atTheLimits[] = {
      scene("{\"name\": \"" + std::string(limits::kStringBytes, 'n') + "\"}"),
      scene(listOf(limits::kObjects, R"({"name": "o"})")),
      scene(listOf(limits::kCubes / limits::kCubesPerShape, piece(limits::kCubesPerShape))),
      clipWithKeys(limits::kArrayElements),
  };
  for (const std::string& text : atTheLimits) {
    Engine e;
    try {
      loadSceneText(e, types, text, "full.json");
    } catch (const SceneFileError& error) {
      // Records the failure without leaving the loop, so the remaining texts are still tried.
      ADD_FAILURE() << error.what();
    }
  }
}

// The size is known before a byte is read, so a huge file costs nothing to refuse.
TEST(ScenesOverALimit, AFileTooLargeIsRefusedBeforeItIsRead) {
  const auto folder = quarterturn::testing::makeScratchDirectory("qt-scene-limits");
  const auto file = folder / "huge.json";
  // resize_file needs an existing file. The temporary stream closes at the end of this statement,
  // so the byte is written before the size changes.
  std::ofstream(file).put('[');
  std::filesystem::resize_file(file, 40'000'000);  // sparse: no 40 MB written
  const TypeRegistry types = engineTypes();
  Engine e;
  // The unary plus turns each lambda into a plain function pointer. Lambdas have distinct types,
  // and the braced list needs one common type to loop over.
  for (auto load :
       {+[](Engine&en, const TypeRegistry&t, const std::filesystem::path&f) {
          loadSceneFile(en, t, f);
        },
        +[](Engine&, const TypeRegistry&, const std::filesystem::path&f) { loadSceneList(f); }}) {
    try {
      load(e, types, file);
      ADD_FAILURE() << "accepted";
    } catch (const SceneFileError& error) {
      // Compares the whole text: path, then size, with no line or pointer. The content is no valid
      // JSON either, so a loader that parsed before checking the size would report something else.
      EXPECT_EQ(error.what(), file.string() +
                                  ": the file is 40000000 bytes long; scene files may hold at "
                                  "most 4194304 bytes (4 MiB)");
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quarterturn::engine
