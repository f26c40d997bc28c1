// The preferences file: its text, write-through across instances, and what happens to a file
// that cannot be read.
#include "engine/services/file_prefs.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/engine.h"
#include "engine/services/file_io.h"

#include "support/scratch_files.h"

namespace quarterturn::engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;
using quarterturn::testing::contentOf;
using quarterturn::testing::makeScratchDirectory;

// Exercises the preferences store at two levels: first the text format, by encoding and decoding
// in memory, then the store on a real scratch directory. The disk tests either open the store
// directly or give it to an engine, which passes each write to an observer and collects complaints
// in its log. What reached the disk is judged by reading the raw file back, or by opening a second
// store on the same folder. Damaged files follow one path: refused as a whole, renamed with a
// numbered suffix, reported in one line, and replaced by an empty store.
TEST(PrefsFormat, KeysOfAnyBytesReadBackTheSame) {
  // The keys hold what the format itself uses: '=' ends a key, '%' starts an escape and a line
  // break ends an entry. The key with a NUL needs its explicit length of 8, or the string would
  // stop after "nul". "%41" has to be written with its '%' escaped, or it would read back as "A".
  const PrefsValues values{
      {"", 1},
      {"a=b", 2},
      {"100%", 3},
      {"two\nlines\r\n", 4},
      {"  spaced  ", 5},
      {std::string("nul\0byte", 8), 6},
      {"caf\xC3\xA9", 7},
      {"%41", 8},  // looks escaped, is not
      {"min", std::numeric_limits<std::int32_t>::min()},
      {"max", std::numeric_limits<std::int32_t>::max()},
  };
  EXPECT_EQ(decodePrefs(encodePrefs(values)), values);
}

// Sorting puts the bare mark before the longer key that begins with it, so value 2 comes first in
// the text. Just the first byte of that line becomes %EF, which is enough for the text not to open
// with a mark; the second line keeps its raw bytes.
TEST(PrefsFormat, AKeyStartingTheTextWithAByteOrderMarkIsEscaped) {
  const PrefsValues values{{"\xEF\xBB\xBFmark", 1}, {"\xEF\xBB\xBF", 2}};
  const std::string text = encodePrefs(values);
  EXPECT_EQ(text, "%EF\xBB\xBF=2\n\xEF\xBB\xBFmark=1\n");  // only where a reader would balk
  EXPECT_EQ(decodePrefs(text), values);
}

// The order is that of the keys, not of insertion: 'a' sorts before 'i', and "indexLevel" before
// "isEnd" because 'n' precedes 's'. Empty text is valid and means no preferences, not damage.
TEST(PrefsFormat, TextIsOneSortedLinePerKey) {
  EXPECT_EQ(encodePrefs({{"isEnd", 1}, {"indexLevel", -3}, {"a=b%\n", 0}}),
            "a%3Db%25%0A=0\nindexLevel=-3\nisEnd=1\n");
  EXPECT_EQ(decodePrefs(""), PrefsValues{});
}

TEST(PrefsFormat, DamageIsReportedWithItsLine) {
  const struct {
    std::string_view text;
    const char* error;
  } cases[] = {
      // An editor's mark would otherwise join the first key: "diamond" would read as unset.
      {"\xEF\xBB\xBF"
       "diamond=77\nisEnd=0\n",
       "line 1: the file starts with a byte order mark"},
      {"\x01"
       "diamond=77\n",
       "line 1: the key holds a control character"},
      {"isEnd=0\ndia\x7Fmond=77\n", "line 2: the key holds a control character"},
      {"isEnd=0\r\n", "line 1: the value is not a whole number"},
      {"isEnd=0\n\0=1\n"sv, "line 2: the key holds a control character"},
      {"isEnd=1\nindexLevel\n", "line 2: expected key=value"},
      {"isEnd=\n", "line 1: the value is not a whole number"},
      {"isEnd=one\n", "line 1: the value is not a whole number"},
      {"isEnd=1 \n", "line 1: the value is not a whole number"},
      {"isEnd=+1\n", "line 1: the value is not a whole number"},
      {"a=1\n\nb=2147483648\n", "line 3: the value does not fit in 32 bits"},
      {"b=-2147483649", "line 1: the value does not fit in 32 bits"},
      {"100%=1\n", "line 1: a '%' in the key is not followed by two hexadecimal digits"},
      {"%4G=1\n", "line 1: a '%' in the key is not followed by two hexadecimal digits"},
      {"A=1\n%41=2\n", "line 2: the key is set twice"},
  };
  for (const auto& c : cases) {
    // The message is part of the contract, as it ends up in the log, so the exception is caught
    // and its text compared instead of checking its type alone.
    try {
      decodePrefs(c.text);
      ADD_FAILURE() << c.text << " was read";
    } catch (const PrefsFormatError& e) {
      EXPECT_STREQ(e.what(), c.error) << c.text;
    }
  }
}

// Flattens each notice to "key=value", so one comparison covers the order, the values and any
// repeats.
class Recorder final : public Observer {
 public:
  void prefsWritten(std::string_view key, std::int32_t value) override {
    writes.push_back(std::string(key) + "=" + std::to_string(value));
  }
  std::vector<std::string> writes;
};

class FilePrefsTest : public ::testing::Test {
 protected:
  // Cleanup uses the overload that takes an error code, because an exception leaving a destructor
  // would end the whole test run.
  ~FilePrefsTest() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  // Binary mode keeps every byte as given, and the temporary stream is closed at the end of the
  // statement, so the text is complete on disk before a store opens it.
  void put(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  // An engine whose prefs live in `dataDirectory`, as a front end would make it.
  static std::unique_ptr<Engine> engineOn(const std::string& dataDirectory) {
    EngineConfig c;
    c.prefs = std::make_unique<FilePrefs>(dataDirectory);
    return std::make_unique<Engine>(std::move(c));
  }
  const fs::path dir = makeScratchDirectory("qt-prefs");
  // Built from `dir`, so it has to be declared after it: members are initialised in declaration
  // order.
  const fs::path file = dir / "prefs.txt";
};

TEST_F(FilePrefsTest, MissingKeysReadZeroAndKeysAreSorted) {
  FilePrefs prefs(dir.string());
  // Reading a missing key gives 0 without creating it, which the hasKey() check right after
  // confirms.
  EXPECT_EQ(prefs.getInt("isEnd"), 0);
  EXPECT_FALSE(prefs.hasKey("isEnd"));
  prefs.setInt("zeta", 0);
  prefs.setInt("Alpha", 2);
  prefs.setInt("beta", -1);
  EXPECT_TRUE(prefs.hasKey("zeta"));  // set to 0 is not the same as missing
  EXPECT_EQ(prefs.keys(), (std::vector<std::string>{"Alpha", "beta", "zeta"}));
}

TEST_F(FilePrefsTest, EveryWriteIsOnDiskBeforeTheNextInstanceLooks) {
  // The two instances name the folder with and without a final separator, and both must arrive at
  // the same prefs.txt.
  FilePrefs first(dir.string() + "/");
  first.setInt("indexLevel", 4);
  first.setInt("isEnd", 1);
  // A second write to a key replaces its line: the file ends with a single indexLevel line,
  // holding 5 and not 4.
  first.setInt("indexLevel", 5);
  const FilePrefs second(dir.string());  // `first` is still open: nothing was flushed on close
  EXPECT_EQ(second.keys(), (std::vector<std::string>{"indexLevel", "isEnd"}));
  EXPECT_EQ(second.getInt("indexLevel"), 5);
  EXPECT_EQ(second.getInt("isEnd"), 1);
  EXPECT_EQ(contentOf(file), "indexLevel=5\nisEnd=1\n");
  // One directory entry means that three writes left nothing beside prefs.txt, such as a temporary
  // file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FilePrefsTest, EachWriteIsReportedToTheObserver) {
  auto e = engineOn(dir.string());
  Recorder seen;
  e->setObserver(&seen);
  e->prefs().setInt("diamonds", 30);
  // Writing an unchanged value still counts as a write, so the observer hears it twice.
  e->prefs().setInt("diamonds", 30);
  e->prefs().setInt("isEnd", -1);
  EXPECT_EQ(seen.writes, (std::vector<std::string>{"diamonds=30", "diamonds=30", "isEnd=-1"}));
}

TEST_F(FilePrefsTest, UnreadableFileIsMovedAsideWithOneLineAndTheStoreStartsEmpty) {
  // The first line is well formed, yet it is dropped with the rest: one bad line refuses the whole
  // file.
  put(file, "diamonds=30\nindexLevel=three\n");
  {
    // The inner scope closes this engine before the next damaged file is put in place.
    auto e = engineOn(dir.string());
    const std::vector<std::string> expected{
        "PREFS: '" + file.string() +
        "', line 2: the value is not a whole number; moved aside to '" + file.string() +
        ".unreadable-1', starting with no preferences"};
    EXPECT_EQ(e->logSink().lines(), expected);
    EXPECT_TRUE(e->prefs().keys().empty());
    // The damaged file is renamed, not copied, so its old path stays empty until the next write
    // creates a fresh prefs.txt there.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(contentOf(file.string() + ".unreadable-1"), "diamonds=30\nindexLevel=three\n");
    e->prefs().setInt("diamonds", 1);
    EXPECT_EQ(contentOf(file), "diamonds=1\n");
  }
  // A second damaged file takes the next number; the first one stays as it was.
  put(file, "garbage");
  // With -1 already taken, the search for a free name moves on to -2 instead of overwriting the
  // earlier file.
  auto e = engineOn(dir.string());
  ASSERT_EQ(e->logSink().lines().size(), 1u);
  EXPECT_NE(e->logSink().lines()[0].find("prefs.txt.unreadable-2'"), std::string::npos);
  EXPECT_EQ(contentOf(file.string() + ".unreadable-1"), "diamonds=30\nindexLevel=three\n");
  EXPECT_EQ(contentOf(file.string() + ".unreadable-2"), "garbage");
}

TEST_F(FilePrefsTest, AFileWithAByteOrderMarkIsSetAsideNotHalfBelieved) {
  const std::string text =
      "\xEF\xBB\xBF"
      "diamond=77\nindexLevel=5\n";
  put(file, text);
  auto e = engineOn(dir.string());
  EXPECT_EQ(
      e->logSink().lines(),
      (std::vector<std::string>{"PREFS: '" + file.string() +
                                "', line 1: the file starts with a byte order mark; moved "
                                "aside to '" +
                                file.string() + ".unreadable-1', starting with no preferences"}));
  EXPECT_TRUE(e->prefs().keys().empty());
  // The set-aside copy still has the mark, so the player's data can be recovered byte for byte.
  EXPECT_EQ(contentOf(file.string() + ".unreadable-1"), text);
}

TEST_F(FilePrefsTest, AFileFarLargerThanOursIsSetAsideUnreadAndKept) {
  // Valid lines all the way, so only the size can refuse it.
  std::string text;
  while (text.size() <= kSmallTextFileLimit) text += "diamond=77\n";
  // Each line has 11 bytes and the loop stops at the first length over the limit, so the text
  // exceeds it by at most 11 bytes.
  put(file, text);
  auto e = engineOn(dir.string());
  // There is no line number here, unlike in the parse errors: the refusal comes from reading the
  // file, before any line is looked at.
  EXPECT_EQ(e->logSink().lines(),
            (std::vector<std::string>{
                "PREFS: '" + file.string() + "' cannot be read: File too large; moved aside to '" +
                file.string() + ".unreadable-1', starting with no preferences"}));
  EXPECT_TRUE(e->prefs().keys().empty());
  EXPECT_EQ(contentOf(file.string() + ".unreadable-1"), text);
}

TEST_F(FilePrefsTest, AFolderWhereEveryAsideNameLooksTakenGivesUpWithOneLine) {
  // The path cut at its NUL is the folder `victim`: it exists, as would every name made from
  // the path; and prefs.txt would open the folder itself.
  fs::create_directory(dir / "victim");
  // The NUL is added as a one-character string, since appending the literal "\0" would add
  // nothing.
  const std::string data = (dir / "victim").string() + std::string(1, '\0') + "sub";
  auto e = engineOn(data);
  // In the log the NUL appears as the four visible characters \x00, so the message is not cut
  // short at it.
  const std::string shown = (dir / "victim").string() + "\\x00sub/prefs.txt";
  EXPECT_EQ(e->logSink().lines(),
            (std::vector<std::string>{"PREFS: '" + shown +
                                      "' cannot be read: Invalid argument; there is no free name "
                                      "to move it aside to (1000 are taken), so preferences are "
                                      "not saved until the game is restarted"}));
  // After giving up on the file the store goes on working in memory, and this write must leave the
  // folder untouched.
  e->prefs().setInt("diamond", 3);
  EXPECT_EQ(e->prefs().getInt("diamond"), 3);
  EXPECT_TRUE(fs::is_empty(dir / "victim"));
}

TEST_F(FilePrefsTest, FailedWriteIsLoggedAndTheValueKept) {
  // A regular file stands where the data folder is expected, so no path below it can be opened or
  // created. Loading treats that as having no preferences yet; the complaint comes with the first
  // write.
  put(dir / "plain", "a file where the folder should be");
  const std::string broken = (dir / "plain").string();
  auto e = engineOn(broken);
  Recorder seen;
  e->setObserver(&seen);
  EXPECT_TRUE(e->logSink().lines().empty()) << "no folder means no file, not a damaged one";
  e->prefs().setInt("indexLevel", 6);
  EXPECT_EQ(e->prefs().getInt("indexLevel"), 6);
  // The observer is told of the new value even though saving it failed.
  EXPECT_EQ(seen.writes, (std::vector<std::string>{"indexLevel=6"}));
  EXPECT_EQ(
      e->logSink().lines(),
      (std::vector<std::string>{"PREFS: cannot save '" + broken +
                                "/prefs.txt': creating a temporary file beside it failed: "
                                "Not a directory; the change is kept until the game closes"}));
}

}  // namespace
}  // namespace quarterturn::engine
