// The settings file, the environment over it, and the data directory they lead to.
#include "engine/services/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/services/data_directory.h"
#include "engine/services/file_io.h"
#include "support/scratch_files.h"

namespace quarterturn::engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;
using quarterturn::testing::contentOf;
using quarterturn::testing::makeScratchDirectory;

// Follows configuration from text to the folder the game stores its data in. Parsing is tested in
// memory, loading adds the file and the environment over it, and the data directory is then
// resolved from the loaded settings and the same environment. The environment is passed in as a
// lookup function, so tests never alter the real one. Problems come back as text in the results
// instead of exceptions, and the tests compare that text. Both fixtures are aliases of one class
// that gives each test its own scratch folder.
class Scratch : public ::testing::Test {
 protected:
  // Ignores cleanup errors, as nothing may be thrown from here.
  ~Scratch() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  // Replaces any file of that name, so a loop can call it once per case, and returns the path so
  // that the call can be passed straight to load().
  fs::path write(std::string_view text, const char* name = "settings.conf") {
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }
  const fs::path dir = makeScratchDirectory("qt-settings");
};

// The returned function owns the map, so it stays valid after the caller's copy is gone. An
// unknown name gives nullopt, while a variable set to nothing gives an empty string; tests below
// depend on that difference. The transparent comparator lets find() take a string_view directly.
EnvironmentLookup environment(std::map<std::string, std::string, std::less<>> vars) {
  return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

using SettingsFile = Scratch;

TEST_F(SettingsFile, ReadsKeyValueLines) {
  // Gathers what a hand-edited file may contain: a byte order mark, mixed line endings, blank
  // lines, indented comments, and spaces or tabs around keys and values. Spaces inside a value
  // survive, as in "/sd card/qt". A line is split at its first '=', and a '#' further along does
  // not start a comment, so the game key reads as "k=v#1".
  const fs::path path = write(
      "\xEF\xBB\xBF# written by hand\r\n"
      "data_dir = /sd card/qt \r\n"
      "\n"
      "   # an indented comment\n"
      "analytics.game_key=k=v#1\n"
      "social.fail =\n"
      "\tlast-one\t=\tend");  // no final line break
  // The empty lookup means no environment, so every value here comes from the file.
  const Settings s = Settings::load(path, {});
  EXPECT_TRUE(s.problems().empty());
  // A key with nothing after its '=' is set to an empty string, which differs from the last entry,
  // a key the file does not have.
  const std::pair<const char*, std::optional<std::string>> expected[] = {
      {"data_dir", "/sd card/qt"}, {"analytics.game_key", "k=v#1"}, {"social.fail", ""},
      {"last-one", "end"},         {"analytics.secret_key", {}},
  };
  for (const auto& [key, value] : expected) EXPECT_EQ(s.get(key), value) << key;
}

TEST_F(SettingsFile, MissingFileMeansNoSettingsAndNoComplaint) {
  // A missing folder counts the same as a missing file: neither is an error.
  for (const fs::path& path : {dir / "absent.conf", dir / "no-folder" / "settings.conf"}) {
    const Settings s = Settings::load(path, {});
    EXPECT_TRUE(s.problems().empty()) << path;
    EXPECT_EQ(s.get("data_dir"), std::nullopt);
  }
}

TEST_F(SettingsFile, EnvironmentOverridesTheFile) {
  const fs::path path = write(
      "data_dir = /from/file\n"
      "analytics.game_key = file-key\n"
      "social.fail = 0\n");
  // A variable's name is the key in upper case with its dots turned into underscores, after the
  // prefix: social.fail is looked up as QUARTERTURN_SOCIAL_FAIL.
  const Settings s = Settings::load(path, environment({
                                              {"QUARTERTURN_DATA_DIR", "/from/env"},
                                              {"QUARTERTURN_ANALYTICS_SECRET_KEY", "env-secret"},
                                              {"QUARTERTURN_SOCIAL_FAIL", ""},  // set but empty
                                          }));
  EXPECT_EQ(s.get("data_dir"), "/from/env");
  EXPECT_EQ(s.get("analytics.game_key"), "file-key");
  EXPECT_EQ(s.get("analytics.secret_key"), "env-secret");  // only in the environment
  EXPECT_EQ(s.get("social.fail"), "0");                    // an empty variable does not count
}

TEST_F(SettingsFile, BadFileIsIgnoredAsAWholeAndSaysWhere) {
  const struct {
    std::string_view text;
    const char* place;
  } cases[] = {
      {"social.fail = 1\nanalytics.secret_key: s3cr3t-value\n", "line 2: expected 'key = value'"},
      {"social.fail = 1\n\n\n = s3cr3t-value\n", "line 4: the key must be"},
      {"social.fail = 1\nsecret key = s3cr3t-value\n", "line 2: the key must be"},
      {"social.fail = 1\r\nsocial.fail = s3cr3t-value\r\n", "line 2: the key of line 1 is set"},
      // A secret pasted where the key goes, twice: the line numbers say where, not the text.
      {"social.fail = 1\ns3cr3t-value = 1\n\ns3cr3t-value = 2\n",
       "line 4: the key of line 2 is set"},
      // A NUL would cut the path short, so the game would use some other folder.
      {"social.fail = 1\ndata_dir = /tmp/victim\0sub/s3cr3t\n"sv,
       "line 2: the value holds a control character"},
      {"social.fail = 1\nanalytics.secret_key = s3cr3t\x01value\n",
       "line 2: the value holds a control character"},
      {"social.fail = 1\nanalytics.secret_key = s3cr3t\rvalue\n",
       "line 2: the value holds a control character"},
      {"social.fail = 1\nanalytics.secret_key = s3cr3t\tvalue\x7F\n",
       "line 2: the value holds a control character"},
  };
  for (const auto& c : cases) {
    const fs::path path = write(c.text);
    // The environment is supplied too, because refusing the file must not take the variables down
    // with it.
    const Settings s =
        Settings::load(path, environment({{"QUARTERTURN_DATA_DIR", "/still/works"}}));
    // Stops the test if there is no message, since the next line indexes the first one.
    ASSERT_EQ(s.problems().size(), 1u) << c.text;
    const std::string& line = s.problems()[0];
    EXPECT_TRUE(line.starts_with("SETTINGS: '" + path.string() + "', ")) << line;
    EXPECT_NE(line.find(c.place), std::string::npos) << line;
    EXPECT_NE(line.find("defaults are used"), std::string::npos) << line;
    // These messages are meant for a log, so they give a place and a rule but no text from the
    // file, which may be a key or password.
    EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << "a value was echoed: " << line;
    EXPECT_EQ(s.get("social.fail"), std::nullopt) << "the good line before was kept";
    EXPECT_EQ(s.get("data_dir"), "/still/works");
  }
}

TEST(ParseSettings, ReadsTextInMemoryAndKeepsNothingOfATextWithAnError) {
  // Only the first '=' separates, so the second entry is key "b" with the value "x = y".
  const SettingsText good = parseSettings("\xEF\xBB\xBF a = 1 \n# c\r\nb=x = y\n"sv);
  EXPECT_EQ(good.error, std::nullopt);
  EXPECT_EQ(good.values,
            (std::map<std::string, std::string, std::less<>>{{"a", "1"}, {"b", "x = y"}}));
  const SettingsText bad = parseSettings("a = 1\nb = 2\nc\n"sv);
  // The parser knows only the line; load() puts the path in front of it and adds what happens
  // next.
  EXPECT_EQ(bad.error, "line 3: expected 'key = value'");
  EXPECT_TRUE(bad.values.empty());
}

TEST_F(SettingsFile, UnreadableFileIsReported) {
  // A folder with the file's name exists but cannot be read as text. That is reported, unlike a
  // missing file, which passes in silence.
  fs::create_directory(dir / "settings.conf");
  const Settings s = Settings::load(dir / "settings.conf", {});
  ASSERT_EQ(s.problems().size(), 1u);
  EXPECT_EQ(s.problems()[0], "SETTINGS: '" + (dir / "settings.conf").string() +
                                 "' cannot be read: Is a directory; the file is ignored and the "
                                 "defaults are used");
}

TEST_F(SettingsFile, AFileFarLargerThanASettingsFileIsIgnoredUnread) {
  std::string text;
  while (text.size() <= kSmallTextFileLimit) text += "social.fail = no\n";
  const Settings s = Settings::load(write(text), {});
  ASSERT_EQ(s.problems().size(), 1u);
  EXPECT_EQ(s.problems()[0], "SETTINGS: '" + (dir / "settings.conf").string() +
                                 "' cannot be read: File too large; the file is ignored and the "
                                 "defaults are used");
  EXPECT_FALSE(s.get("social.fail"));
}

TEST(FlagValue, ReadsYesAndNoWords) {
  // Letter case is ignored, but the whole word has to match: "y" and " 1" are neither yes nor no.
  // That third answer, nullopt, lets a caller tell an unclear setting from a plain no.
  for (const char* yes : {"1", "true", "Yes", "ON"}) EXPECT_EQ(flagValue(yes), true) << yes;
  for (const char* no : {"0", "false", "NO", "off"}) EXPECT_EQ(flagValue(no), false) << no;
  for (const char* other : {"", "2", "y", " 1"}) EXPECT_EQ(flagValue(other), std::nullopt) << other;
}

using DataDirectoryTest = Scratch;

TEST_F(DataDirectoryTest, ResolvesInOrderAndCreatesWithParents) {
  const std::string d = dir.string();
  // The sources in order are the data_dir setting, XDG_DATA_HOME, then HOME. The setting is used
  // as it stands, while the other two get a subfolder added. Each result ends in exactly one
  // separator, even where the input already had one, as with "/home/".
  const struct {
    const char* why;
    std::map<std::string, std::string, std::less<>> env;
    std::string expected;
  } cases[] = {
      {"the setting, separator added",
       {{"QUARTERTURN_DATA_DIR", d + "/custom/deep"}, {"XDG_DATA_HOME", d + "/xdg"}},
       d + "/custom/deep/"},
      {"the setting, separator kept", {{"QUARTERTURN_DATA_DIR", d + "/custom/"}}, d + "/custom/"},
      {"XDG_DATA_HOME before HOME",
       {{"XDG_DATA_HOME", d + "/xdg"}, {"HOME", d + "/home"}},
       d + "/xdg/quarterturn/"},
      {"a relative XDG_DATA_HOME is ignored",
       {{"XDG_DATA_HOME", "relative"}, {"HOME", d + "/home"}},
       d + "/home/.local/share/quarterturn/"},
      {"an empty XDG_DATA_HOME is ignored",
       {{"XDG_DATA_HOME", ""}, {"HOME", d + "/home/"}},
       d + "/home/.local/share/quarterturn/"},
  };
  for (const auto& c : cases) {
    const EnvironmentLookup env = environment(c.env);
    // none.conf does not exist, so data_dir can only come from the environment. The lookup is
    // passed twice: load() uses it for overrides, and the second call for XDG_DATA_HOME and HOME.
    const DataDirectory result = prepareDataDirectory(Settings::load(dir / "none.conf", env), env);
    EXPECT_EQ(result.path, c.expected) << c.why;
    // The folder has to exist on return, including levels that were missing above it.
    EXPECT_TRUE(fs::is_directory(result.path)) << c.why;
    EXPECT_EQ(result.problem, std::nullopt) << c.why;
  }
}

TEST_F(DataDirectoryTest, AControlCharacterInDataDirLeavesItForTheDefault) {
  const std::string d = dir.string();
  fs::create_directory(dir / "victim");  // what the path would name, cut at its NUL
  // The same fault is stopped at two different stages. In the file, the parser refuses the whole
  // text, so data_dir is simply unset; from the environment the value gets through the settings,
  // and the data directory step rejects it.
  const struct {
    const char* why;
    std::string fileText;
    std::map<std::string, std::string, std::less<>> env;
    const char* problem;  // from the settings, else from the data directory
  } cases[] = {
      {"a NUL in the settings file",
       "data_dir = " + d + "/victim" + std::string(1, '\0') + "sub\n",
       {},
       "line 1: the value holds a control character"},
      {"a line break from the environment",
       "",
       {{"QUARTERTURN_DATA_DIR", d + "/victim\nsub"}},
       "FILES: the data_dir setting holds a control character; it is ignored and the default "
       "data directory is used"},
  };
  for (const auto& c : cases) {
    std::map<std::string, std::string, std::less<>> vars = c.env;
    // HOME points into the scratch folder, so the default directory is not created in the real
    // home of whoever runs the tests.
    vars.emplace("HOME", d + "/home");
    const EnvironmentLookup env = environment(vars);
    const Settings settings = Settings::load(write(c.fileText), env);
    const DataDirectory result = prepareDataDirectory(settings, env);
    EXPECT_EQ(result.path, d + "/home/.local/share/quarterturn/") << c.why;
    // Takes the message from whichever stage complained, the settings first.
    const std::string said =
        settings.problems().empty() ? result.problem.value_or("") : settings.problems().front();
    EXPECT_NE(said.find(c.problem), std::string::npos) << c.why << ": " << said;
    EXPECT_TRUE(fs::is_empty(dir / "victim")) << c.why;
  }
}

TEST_F(DataDirectoryTest, ADirectoryThatCannotBeMadeIsReportedNotThrown) {
  // A regular file in the middle of the path makes creating the folder below it fail.
  write("", "plain");
  const EnvironmentLookup env =
      environment({{"QUARTERTURN_DATA_DIR", (dir / "plain/qt").string()}});
  const DataDirectory result = prepareDataDirectory(Settings::load(dir / "none.conf", env), env);
  // The path is still returned, separator included, so the caller has a location to work with and
  // name in its messages even after the failure.
  EXPECT_EQ(result.path, (dir / "plain/qt/").string());
  ASSERT_TRUE(result.problem);
  EXPECT_EQ(*result.problem,
            "FILES: cannot create the data directory '" + result.path + "': Not a directory");
}

}  // namespace
}  // namespace quarterturn::engine
