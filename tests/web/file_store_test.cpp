// The page's files in memory: they answer as the disk's do, and every change under the save
// folder, and only there, is reported once for the browser's storage: a replacement whole, an
// append as only what it added.
#include "web/file_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace quarterturn::web {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) {
  return {text.begin(), text.end()};
}

using Kind = FileStore::Change;

// One report as the storage would receive it. The optional keeps a removed file apart from one
// replaced by no bytes, and the defaulted comparison lets a test check a whole list, order
// included.
struct Change {
  std::string path;
  Kind kind;
  std::optional<std::string> bytes;  // none when the file went
  bool operator==(const Change&) const = default;
};

// Shared by all the tests because record is a free function with no state of its own; the fixture
// empties it before each one.
std::vector<Change> changes;

// A span owns nothing, so the bytes are copied during the call. For a removal they are ignored.
void record(const std::string& path, Kind kind, std::span<const std::uint8_t> bytes) {
  changes.push_back({path, kind,
                     kind == Kind::Removed
                         ? std::nullopt
                         : std::optional<std::string>(std::string(bytes.begin(), bytes.end()))});
}

// GoogleTest builds a new fixture for each test, so every test starts with one shipped file, an
// empty save folder and no reports.
class FileStoreTest : public ::testing::Test {
 protected:
  FileStoreTest() {
    changes.clear();
    store.add("/game/scenes/menu.pack", bytesOf("menu"));
    // Writing does not create missing folders, so the save folder has to exist before any test
    // saves into it. The result is an error code, and false means success.
    EXPECT_FALSE(store.makeFolders("/save/"));
  }
  FileStore store{"/save/", record};
};

TEST_F(FileStoreTest, ReadsAnswerAsTheDiskDoes) {
  store.replace("/save/game.dat", bytesOf("level 3"));
  struct Case {
    std::string path;
    std::size_t limit;
    std::errc error;  // std::errc{} for none
    bool missing;
  };
  // The null is appended as a character because a plain literal would be cut short at it when made
  // into a string.
  const std::string nul = std::string("/save/game.dat") + '\0' + "x";
  // The file holds 7 bytes, so a limit of 6 refuses it whole rather than returning the first 6. A
  // path that goes through a file counts as missing, just as an absent file does, while a folder
  // or an invalid path is an error that is not missing.
  for (const Case& c : {Case{"/save/game.dat", 100, std::errc{}, false},
                        Case{"/save/game.dat", 6, std::errc::file_too_large, false},
                        Case{"/save/other.dat", 100, std::errc::no_such_file_or_directory, true},
                        Case{"/save/game.dat/x", 100, std::errc::not_a_directory, true},
                        Case{"/save", 100, std::errc::is_a_directory, false},
                        Case{"/game/scenes", 100, std::errc::is_a_directory, false},
                        Case{nul, 100, std::errc::invalid_argument, false}}) {
    const engine::FileRead read = store.read(c.path, c.limit);
    if (c.error == std::errc{})
      EXPECT_FALSE(read.error) << c.path << ": " << read.error.message();
    else
      EXPECT_EQ(read.error, c.error) << c.path << " " << c.limit << ": " << read.error.message();
    EXPECT_EQ(read.missing(), c.missing) << c.path;
    EXPECT_EQ(read.bytes, c.error == std::errc{} ? bytesOf("level 3") : bytesOf("")) << c.path;
  }
  EXPECT_EQ(store.size("/game/scenes/menu.pack"), 4u);
  EXPECT_EQ(store.size("/game/scenes"), std::nullopt);
  EXPECT_TRUE(store.exists("/game/scenes/"));  // a shipped file's folders are there with it
  // Names match whole: being the start of "/game/scenes" does not make a folder exist.
  EXPECT_FALSE(store.exists("/game/scene"));
}

TEST_F(FileStoreTest, OnlyTheSaveFolderIsReportedAndEachChangeWhole) {
  store.replace("/save/prefs.txt", bytesOf("a=1\n"));
  store.replace("/save/prefs.txt", bytesOf("a=2\n"));
  ASSERT_FALSE(store.makeFolders("/tmp/run/"));
  store.replace("/tmp/run/game.dat", bytesOf("elsewhere"));
  EXPECT_FALSE(store.append("/save/events.jsonl", "one\n"));
  // Bytes put in with add are not reported, even under the save folder, yet keptFiles lists them
  // below like any other.
  store.add("/save/found.dat", bytesOf("as the last visit left it"));
  EXPECT_FALSE(store.append("/save/events.jsonl", "two\n"));
  // The second append reports "two\n" alone, not the file so far, while each replacement carries
  // its full content. The file under /tmp/run/ does not appear.
  EXPECT_EQ(changes, (std::vector<Change>{{"/save/prefs.txt", Kind::Replaced, "a=1\n"},
                                          {"/save/prefs.txt", Kind::Replaced, "a=2\n"},
                                          {"/save/events.jsonl", Kind::Appended, "one\n"},
                                          {"/save/events.jsonl", Kind::Appended, "two\n"}}));
  // Names come back relative to the save folder and sorted, not in the order they were written.
  EXPECT_EQ(store.keptFiles(),
            (std::vector<std::string>{"events.jsonl", "found.dat", "prefs.txt"}));
}

TEST_F(FileStoreTest, AnAppendClosesALineCutShortFirstAndReportsThatToo) {
  store.add("/save/events.jsonl", bytesOf("{\"whole\":1}\n{\"torn"));
  // True means a torn line was closed first. The newline that closes it is reported in the same
  // change as the new line, so the stored copy stays equal to the one in memory. The second append
  // finds a finished line and returns false.
  EXPECT_TRUE(store.append("/save/events.jsonl", "{\"next\":2}\n"));
  EXPECT_FALSE(store.append("/save/events.jsonl", "{\"last\":3}\n"));
  EXPECT_EQ(store.read("/save/events.jsonl", 1000).bytes,
            bytesOf("{\"whole\":1}\n{\"torn\n{\"next\":2}\n{\"last\":3}\n"));
  EXPECT_EQ(changes,
            (std::vector<Change>{{"/save/events.jsonl", Kind::Appended, "\n{\"next\":2}\n"},
                                 {"/save/events.jsonl", Kind::Appended, "{\"last\":3}\n"}}));
}

TEST_F(FileStoreTest, WritesThatCannotHappenChangeNothingAndSayWhere) {
  store.replace("/save/game.dat", bytesOf("kept"));
  // Drops the report of the setup write, so that the check for no changes below covers only the
  // failing calls.
  changes.clear();
  struct Case {
    std::string path;
    std::string message;
  };
  // A null in the path is shown as \x00 in the message, so the text stays readable and is not cut
  // off there.
  for (const Case& c :
       {Case{"/nowhere/game.dat", "cannot save '/nowhere/game.dat': No such file or directory"},
        Case{"/save", "cannot save '/save': Is a directory"},
        Case{std::string("/save/game.dat") + '\0' + "x",
             "cannot save '/save/game.dat\\x00x': Invalid argument"}}) {
    try {
      store.replace(c.path, bytesOf("lost"));
      // Reached only when replace did not throw.
      ADD_FAILURE() << c.path << " was written";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_THROW(store.append(c.path, "lost\n"), std::runtime_error) << c.path;
  }
  // Unlike replace and append, rename and makeFolders return their error instead of throwing. The
  // three renames fail in turn on an absent source, an absent target folder and a target that is a
  // folder.
  EXPECT_EQ(store.rename("/save/none", "/save/to"), std::errc::no_such_file_or_directory);
  EXPECT_EQ(store.rename("/save/game.dat", "/nowhere/game.dat"),
            std::errc::no_such_file_or_directory);
  EXPECT_EQ(store.rename("/save/game.dat", "/save"), std::errc::is_a_directory);
  EXPECT_EQ(store.makeFolders("/save/game.dat/deeper"), std::errc::not_a_directory);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(store.read("/save/game.dat", 100).bytes, bytesOf("kept"));
  EXPECT_EQ(store.keptFiles(), std::vector<std::string>{"game.dat"});
}

// A preferences file set aside: the storage hears of the new name before the old one goes, so
// a page closed between the two keeps both rather than neither.
TEST_F(FileStoreTest, RenameReportsTheNewNameThenTheOld) {
  store.replace("/save/prefs.txt", bytesOf("damaged"));
  changes.clear();
  EXPECT_FALSE(store.rename("/save/prefs.txt", "/save/prefs.txt.unreadable-1"));
  // A rename has no kind of its own: it is reported as a replacement carrying all the bytes, then
  // a removal of the old name.
  EXPECT_EQ(changes,
            (std::vector<Change>{{"/save/prefs.txt.unreadable-1", Kind::Replaced, "damaged"},
                                 {"/save/prefs.txt", Kind::Removed, std::nullopt}}));
  EXPECT_FALSE(store.exists("/save/prefs.txt"));
}

TEST_F(FileStoreTest, TemporaryFoldersAreFreshAndGoWithAllTheyHold) {
  const std::string first = store.makeTemporaryFolder();
  const std::string second = store.makeTemporaryFolder();
  EXPECT_NE(first, second);
  // The folder's name already ends in a slash, so file names are added to it directly.
  store.replace(first + "game.dat", bytesOf("run"));
  ASSERT_FALSE(store.makeFolders(first + "deeper/"));
  // A sibling whose name sorts between the folder and what it holds.
  ASSERT_FALSE(store.makeFolders(first.substr(0, first.size() - 1) + "-x/"));
  store.replace(first + "deeper/prefs.txt", bytesOf("run"));
  // '-' sorts before '/', so for a folder /t/a the sibling /t/a-x falls between /t/a and
  // /t/a/game.dat. The removal must neither stop at the sibling nor take it along for sharing the
  // first letters.
  store.removeFolder(first);
  EXPECT_FALSE(store.exists(first));
  EXPECT_FALSE(store.exists(first + "deeper/prefs.txt"));
  EXPECT_FALSE(store.exists(first + "deeper/"));
  EXPECT_TRUE(store.exists(first.substr(0, first.size() - 1) + "-x/"));
  EXPECT_TRUE(store.exists(second));
  EXPECT_TRUE(store.exists("/game/scenes/menu.pack"));

  store.replace("/save/game.dat", bytesOf("kept"));
  changes.clear();
  store.removeFolder("/save/");
  // Removing the save folder reports each file that was in it, but not the folder itself.
  EXPECT_EQ(changes, (std::vector<Change>{{"/save/game.dat", Kind::Removed, std::nullopt}}));
}

// Saves read late replace the ones a game made before: those go without a word to the storage,
// which holds what is coming in their place.
TEST_F(FileStoreTest, ForgettingTheKeptFolderReportsNothingAndKeepsTheRest) {
  store.replace("/save/prefs.txt", bytesOf("made before the saves were read"));
  store.append("/save/events.jsonl", "one\n");
  // Cleared so that an empty list afterwards shows the silence of forgetKept alone.
  changes.clear();
  store.forgetKept();
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(store.keptFiles().empty());
  EXPECT_TRUE(store.exists("/game/scenes/menu.pack"));
  // Storing under a forgotten name works again at once, and the read gives the stored bytes with
  // nothing left of the earlier ones.
  store.add("/save/prefs.txt", bytesOf("as stored"));
  EXPECT_EQ(store.read("/save/prefs.txt", 100).bytes, bytesOf("as stored"));
}

}  // namespace
}  // namespace quarterturn::web
