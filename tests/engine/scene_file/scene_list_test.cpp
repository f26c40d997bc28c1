// The scene list: entries in order with files found beside the list; ambiguous lists refused.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene_file/scene_list.h"

namespace quarterturn::engine {
namespace {

// Exercises the scene list reader from both sides. A list on disk goes through loadSceneList and
// must come back in its written order, each file name joined to the list's own directory. Faulty
// texts go straight to parseSceneList, and each must raise a SceneFileError whose file, pointer
// and message match its row in kBadLists.
const std::filesystem::path kData = QT_SOURCE_DIR "/tests/engine/scene_file/data";

TEST(SceneList, ReadsEntriesWithFilesBesideTheList) {
  const auto list = loadSceneList(kData / "scenes.json");
  // Fatal on purpose: with a wrong count the indexing below would read past the end.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].buildIndex, 0);
  EXPECT_EQ(list[0].name, "RoundTrip");
  EXPECT_EQ(list[0].file, kData / "round_trip.json");
  EXPECT_EQ(list[1].name, "Second");
}

struct BadList {
  std::string what;
  std::string text;
  std::string pointer;
  std::string message;  // a part of it
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadList's namespace.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const BadList& bad, std::ostream* os) {
  *os << bad.what;
}

class BadSceneLists : public ::testing::TestWithParam<BadList> {};

TEST_P(BadSceneLists, AreRefusedWhereTheyGoWrong) {
  const BadList& bad = GetParam();
  try {
    // "scenes.json" is only the name to report, since the text is passed in directly. kData is
    // where the rows' second.json is looked for.
    parseSceneList(bad.text, "scenes.json", kData);
    FAIL() << "accepted";
  } catch (const SceneFileError& error) {
    EXPECT_EQ(error.file(), "scenes.json");
    EXPECT_EQ(error.pointer(), bad.pointer);
    EXPECT_NE(error.message().find(bad.message), std::string::npos) << error.what();
  }
}

// Pointers are JSON Pointers with indices from 0, so "/1/name" is the name of the second entry and
// "" is the whole document.
const BadList kBadLists[] = {
    {"DuplicateIndex",
     R"([{"buildIndex": 1, "name": "A", "file": "second.json"},
         {"buildIndex": 1, "name": "B", "file": "second.json"}])",
     "/1/buildIndex", "build index 1 is already 'A'"},
    {"DuplicateName",
     R"([{"buildIndex": 1, "name": "A", "file": "second.json"},
         {"buildIndex": 2, "name": "A", "file": "second.json"}])",
     "/1/name", "the name 'A' is already taken"},
    // The entry's index is B's and its name A's: the earlier of the two is the one named.
    {"EarliestClashNamed",
     R"([{"buildIndex": 1, "name": "A", "file": "second.json"},
         {"buildIndex": 2, "name": "B", "file": "second.json"},
         {"buildIndex": 2, "name": "A", "file": "second.json"}])",
     "/2/name", "the name 'A' is already taken"},
    {"MissingFile", R"([{"buildIndex": 1, "name": "A", "file": "nowhere.json"}])", "/0/file",
     "no scene file"},
    {"NegativeIndex", R"([{"buildIndex": -1, "name": "A", "file": "second.json"}])",
     "/0/buildIndex", "must be between 0"},
    {"MissingName", R"([{"buildIndex": 1, "file": "second.json"}])", "/0", "missing 'name'"},
    {"UnknownKey", R"([{"buildIndex": 1, "name": "A", "file": "second.json", "scene": 2}])",
     "/0/scene", "unknown key 'scene'"},
    {"NotAnArray", R"({"buildIndex": 1})", "", "expected an array, got an object"},
    {"Empty", "[]", "", "no scenes"},
};

// Each row's `what` becomes part of a test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Table, BadSceneLists, ::testing::ValuesIn(kBadLists),
                         [](const auto& row) { return row.param.what; });

}  // namespace
}  // namespace quarterturn::engine
