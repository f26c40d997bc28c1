// DiskFiles: the data path as given, reads that name the path, and a replace that either
// happens whole or leaves everything as it was.
#include "engine/services/disk_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>

#include "engine/engine.h"
#include "engine/scene_file/packed_scene.h"
#include "engine/scene_file/scene_list.h"
#include "engine/services/file_analytics.h"
#include "engine/services/file_io.h"
#include "engine/services/file_prefs.h"
#include "engine/services/settings.h"
#include "support/scratch_files.h"

namespace quarterturn::engine {
namespace {

namespace fs = std::filesystem;
using quarterturn::testing::contentOf;
using quarterturn::testing::makeScratchDirectory;

// Checks on a real disk how files are read, replaced, renamed and tidied up, and what is reported
// when that cannot be done. A fixture test works in a scratch folder of its own, which the
// fixture's destructor removes. Failures are brought about by real conditions, such as a FIFO, a
// folder in the way or a file size limit, and the exact message is compared. Where nothing may
// change, snapshot() is taken before and after and the two maps must be equal.
std::vector<std::uint8_t> bytesOf(std::string_view text) {
  return {text.begin(), text.end()};
}

// The stream is a temporary, so it is flushed and closed before put returns and the content can be
// read at once.
void put(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Every entry under a directory with the content of its files: what a failed replace must
// leave exactly as it found it.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> entries;
  // is_regular_file follows links, so a link to a file appears with its target's content, while a
  // folder or anything else that is not a file appears as "<dir>".
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    entries[entry.path().string()] = entry.is_regular_file() ? contentOf(entry.path()) : "<dir>";
  return entries;
}

// The pid of a process that has come and gone, as a killed game's is at the next start.
std::string deadPid() {
  const pid_t child = ::fork();
  // _exit leaves without running exit handlers or flushing buffers copied from the parent, which
  // would print test output twice.
  if (child == 0) ::_exit(0);
  // The child must be waited for: until then it stays a zombie, and its pid still counts as that
  // of an existing process.
  int status = 0;
  ::waitpid(child, &status, 0);
  return std::to_string(child);
}

// Writes beyond `bytes` fail with EFBIG, even for root: a stand-in for a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    struct sigaction ignore {};
    // A write past the limit raises SIGXFSZ, whose default action ends the process. Ignored, it
    // lets the write fail with EFBIG, which the code under test can report.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &savedAction_);
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft
    // one again without privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Both settings belong to the whole process, so they must be put back before other tests write.
  // The limit goes first, while the signal is still ignored.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::sigaction(SIGXFSZ, &savedAction_, nullptr);
  }
  // A copy would restore the saved state a second time, perhaps while another limit is in force.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  struct sigaction savedAction_ {};
};

class DiskFilesTest : public ::testing::Test {
 protected:
  ~DiskFilesTest() override {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  // Must stay declared before files, whose data path is made from it.
  const fs::path dir = makeScratchDirectory("qt-files");
  DiskFiles files{dir.string() + "/"};
};

TEST_F(DiskFilesTest, ReplaceCreatesThenOverwritesAndLeavesNoTemporary) {
  const std::string path = (dir / "game.dat").string();
  EXPECT_FALSE(files.exists(path));
  files.replace(path, bytesOf("first"));
  EXPECT_TRUE(files.exists(path));
  files.replace(path, bytesOf("second, longer"));
  EXPECT_EQ(files.read(path), bytesOf("second, longer"));
  // Empty content is a valid save: the file stays, with no bytes in it, and is not deleted.
  files.replace(path, {});
  EXPECT_EQ(files.read(path), bytesOf(""));
  // The single entry shows that three replaces left nothing beside the target.
  EXPECT_EQ(snapshot(dir), (std::map<std::string, std::string>{{path, ""}}));
}

TEST_F(DiskFilesTest, DataPathIsHandedBackExactlyAndJoinedAsTheGameJoinsIt) {
  fs::create_directory(dir / "data");
  const struct {
    std::string given;
    fs::path lands;
  } cases[] = {
      {(dir / "data/").string(), dir / "data" / "game.dat"},
      // Without a separator the save sits beside the folder, where earlier releases put it.
      {(dir / "data").string(), dir / "datagame.dat"},
  };
  for (const auto& c : cases) {
    DiskFiles d(c.given);
    ASSERT_EQ(d.dataPath(), c.given);
    // Plain string joining, not a path join: ".../data" + "game.dat" names "datagame.dat" in the
    // parent folder.
    const std::string path = d.dataPath() + "game.dat";
    d.replace(path, bytesOf("level 7"));
    EXPECT_EQ(contentOf(c.lands), "level 7") << c.given;
    EXPECT_TRUE(d.exists(path));
    EXPECT_EQ(d.read(path), bytesOf("level 7"));
  }
}

TEST_F(DiskFilesTest, ReadOfWhatIsNotAReadableFileNamesThePath) {
  fs::create_directory(dir / "folder");
  const struct {
    fs::path path;
    const char* reason;
  } cases[] = {
      {dir / "absent.dat", "No such file or directory"},
      {dir / "folder", "Is a directory"},
  };
  for (const auto& c : cases) {
    // Caught by hand rather than with EXPECT_THROW, because the text has to name the path and the
    // reason.
    try {
      files.read(c.path.string());
      ADD_FAILURE() << c.path << " was read";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "cannot read '" + c.path.string() + "': " + c.reason);
    }
  }
}

// A FIFO with no writer would keep a reader waiting for ever, a device would never end:
// every reader refuses them, naming the file, before it reads a byte. (The alarm turns a
// reader that waits into a failed run rather than a hung one.)
TEST_F(DiskFilesTest, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
  // Named as the preferences file is, so that the engine started at the end of this test comes
  // upon it.
  const fs::path fifo = dir / "prefs.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ::alarm(20);
  for (const std::string& path : {fifo.string(), std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    const FileRead read = readFile(path);
    EXPECT_EQ(read.error.message(), "not a regular file");
    // A path that is there but refused must not pass for an absent one, which would be an ordinary
    // first start.
    EXPECT_FALSE(read.missing());
    EXPECT_TRUE(read.bytes.empty());
    try {
      files.read(path);
      ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "cannot read '" + path + "': not a regular file");
    }
    // The lookup finds no variable, so the only problem that can be listed is the one with the
    // file.
    const Settings settings = Settings::load(path, [](std::string_view) { return std::nullopt; });
    EXPECT_EQ(settings.problems(),
              std::vector<std::string>{"SETTINGS: '" + path +
                                       "' cannot be read: not a regular file; the file is "
                                       "ignored and the defaults are used"});
  }
  // A scene list named by QUARTERTURN_SCENES: asked whether it is packed, then read.
  EXPECT_FALSE(isPackedSceneList(fifo));
  try {
    loadSceneList(fifo);
    ADD_FAILURE() << "a FIFO was read as a scene list";
  } catch (const SceneFileError& e) {
    EXPECT_EQ(std::string(e.what()), fifo.string() + ": not a regular file");
  }
  // The preferences' own FIFO is set aside as an unreadable file is.
  {
    // Has to come last: this start moves the FIFO to another name, and the checks above need it at
    // its first one.
    EngineConfig config;
    config.prefs = std::make_unique<FilePrefs>(dir.string());
    Engine e(std::move(config));
    EXPECT_EQ(
        e.logSink().lines(),
        std::vector<std::string>{"PREFS: '" + fifo.string() +
                                 "' cannot be read: not a regular file; moved aside to '" +
                                 fifo.string() + ".unreadable-1', starting with no preferences"});
  }
  ::alarm(0);
}

TEST_F(DiskFilesTest, FailedReplaceLeavesEverythingAsItWas) {
  const struct {
    const char* why;
    std::function<fs::path(const fs::path& in)> setUp;  // returns the target
    const char* reason;
    // Set only by the case that lowers the size limit; the other two fail through what setUp puts
    // in the folder.
    bool diskFull = false;
  } cases[] = {
      {"the folder is a file, so no temporary can be made",
       [](const fs::path& in) {
         put(in / "plain", "not a folder");
         return in / "plain" / "game.dat";
       },
       "creating a temporary file beside it failed: Not a directory"},
      {"the target is a folder, so the rename fails after the temporary is written",
       [](const fs::path& in) {
         fs::create_directory(in / "game.dat");
         put(in / "game.dat" / "inside", "kept");
         return in / "game.dat";
       },
       "renaming the temporary over it failed: Is a directory"},
      {"the disk fills up while writing",
       [](const fs::path& in) {
         put(in / "game.dat", "old save");
         return in / "game.dat";
       },
       "writing failed: File too large", true},
  };
  // Sixteen times the 4096 bytes allowed in the full disk case, so the write is sure to run into
  // the limit.
  const std::vector<std::uint8_t> big(64 * 1024, 0x5A);
  for (const auto& c : cases) {
    // Starts each case from an empty folder, so that nothing from the one before can show up in
    // its snapshot.
    fs::remove_all(dir);
    fs::create_directory(dir);
    const std::string target = c.setUp(dir).string();
    // Taken after setUp, so it holds the case's own files: these, and no temporary, must be there
    // afterwards.
    const auto before = snapshot(dir);
    try {
      // Lives inside the try block, so the limit is lifted while the exception unwinds, before the
      // handler and the second snapshot run.
      std::optional<FileSizeLimit> limit;
      if (c.diskFull) limit.emplace(4096);
      files.replace(target, big);
      ADD_FAILURE() << c.why << ": the replace succeeded";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "cannot save '" + target + "': " + c.reason) << c.why;
    }
    EXPECT_EQ(snapshot(dir), before) << c.why;
  }
}

TEST_F(DiskFilesTest, PathsWithANulAreRefusedRatherThanCutShort) {
  fs::create_directory(dir / "victim");
  // The NUL is added as a string of length one, since a literal holding it would end there when
  // turned into a std::string. A system call given this path would see only ".../victim".
  const std::string path = (dir / "victim").string() + std::string(1, '\0') + "sub/game.dat";
  const std::string shown = (dir / "victim").string() + "\\x00sub/game.dat";
  // The shortened path does exist, so a true here would mean that the name had been cut.
  EXPECT_FALSE(files.exists(path));
  EXPECT_THROW(files.read(path), std::runtime_error);
  try {
    files.replace(path, bytesOf("level 3"));
    ADD_FAILURE() << "the replace succeeded";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "cannot save '" + shown + "': Invalid argument");
  }
  try {
    appendToFile(path, "line\n");
    ADD_FAILURE() << "the append succeeded";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "cannot append to '" + shown + "': Invalid argument");
  }
  // Neither the replace nor the append may have made anything in the folder that the cut path
  // names.
  EXPECT_TRUE(fs::is_empty(dir / "victim"));
}

TEST(TemporaryNames, AreTheOnesReplaceMakes) {
  // A name is some base, then ".tmp-", a process id and a counter. In the last example only the
  // final suffix counts, and what comes before it, itself a temporary's name, is the base.
  for (const char* ours : {"game.dat.tmp-12-0", "prefs.txt.tmp-4194304-17", "a.tmp-1-2.tmp-3-4"})
    EXPECT_TRUE(isTemporaryName(ours)) << ours;
  // Refused in turn: no base, no counter, an empty counter, a negative, zero or non-numeric pid,
  // text after the counter, a third number, a pid too large for 32 bits, and no suffix.
  for (const char* other : {".tmp-12-0", "game.dat.tmp-12", "game.dat.tmp-12-", "game.dat.tmp--1-0",
                            "game.dat.tmp-0-0", "game.dat.tmp-x-0", "game.dat.tmp-12-0.bak",
                            "game.dat.tmp-1-2-3", "game.dat.tmp-99999999999-0", "game.dat"})
    EXPECT_FALSE(isTemporaryName(other)) << other;
}

// A killed save leaves its temporary; each start removes those that are ours and stale, and
// nothing else.
TEST_F(DiskFilesTest, EachServiceRemovesStaleTemporariesAtStart) {
  const std::string dead = deadPid();
  const std::string self = std::to_string(::getpid());    // a run before us with our pid
  const std::string alive = std::to_string(::getppid());  // another copy, still saving
  // The first four are stale and are picked by index in the cases below, so their order matters.
  // The others must survive: one has a living owner, and the rest do not have a temporary's name.
  const std::vector<std::string> names{
      "game.dat.tmp-" + dead + "-0",  "game.dat.tmp-" + self + "-4",
      "prefs.txt.tmp-" + dead + "-1", "analytics-events.jsonl.tmp-" + dead + "-2",
      "game.dat.tmp-" + alive + "-0", "notes.tmp-old",
      "game.dat.unreadable-1",        "game.dat",
  };
  const struct {
    const char* service;
    std::function<void(const std::string& data)> start;
    // DiskFiles clears stale temporaries whatever their base name; the other two services take
    // only those of their own file.
    std::vector<std::string> removed;
  } cases[] = {
      {"DiskFiles",
       [](const std::string& data) { DiskFiles{data}; },
       {names[0], names[1], names[2], names[3]}},
      {"FilePrefs", [](const std::string& data) { FilePrefs{data}; }, {names[2]}},
      {"FileAnalytics",
       [](const std::string& data) { FileAnalytics(Settings(), data); },
       {names[3]}},
  };
  for (const auto& c : cases) {
    fs::remove_all(dir);
    fs::create_directory(dir);
    // Each file holds its own name, so the snapshot would also show content that ended up under
    // another name.
    for (const std::string& name : names) put(dir / name, name);
    fs::create_directory(dir / ("game.dat.tmp-" + dead + "-9"));  // not a file: not ours
    put(dir / "target", "kept");
    // The link's name is that of a stale temporary and it leads to a regular file, yet both link
    // and target must stay.
    fs::create_symlink(dir / "target", dir / ("prefs.txt.tmp-" + dead + "-8"));
    // What should remain is the full listing less the names the service removes, so one removal
    // too many fails as well as one too few.
    auto expected = snapshot(dir);
    for (const std::string& name : c.removed) expected.erase((dir / name).string());
    c.start(dir.string() + "/");
    EXPECT_EQ(snapshot(dir), expected) << c.service;
  }
}

// The questions the services ask of the folder, over each kind of thing a name can hold.
TEST_F(DiskFilesTest, PathQuestionsTellFilesFoldersAndLinksApart) {
  put(dir / "file", "12345");
  fs::create_directory(dir / "folder");
  fs::create_symlink(dir / "file", dir / "link");
  fs::create_symlink(dir / "gone", dir / "dangling");
  struct Case {
    const char* name;
    // exists follows a link to its target, while taken asks about the name itself. A dangling link
    // therefore does not exist, yet its name is not free.
    bool exists, taken;
    std::optional<std::uintmax_t> size;
  };
  for (const Case& c : {Case{"file", true, true, 5}, Case{"folder", true, true, std::nullopt},
                        Case{"link", true, true, 5}, Case{"dangling", false, true, std::nullopt},
                        Case{"missing", false, false, std::nullopt},
                        Case{"file/below", false, true, std::nullopt}}) {
    const std::string path = (dir / c.name).string();
    EXPECT_EQ(pathExists(path), c.exists) << c.name;
    // Below a file the name cannot be checked, and so counts as taken.
    EXPECT_EQ(nameTaken(path), c.taken) << c.name;
    EXPECT_EQ(regularFileSize(path), c.size) << c.name;
  }
  // Cut at the NUL, this would be the existing five-byte file. Instead it does not exist, has no
  // size and counts as taken, so nobody picks it as a free name.
  const std::string nul = (dir / "file").string() + std::string(1, '\0');
  EXPECT_FALSE(pathExists(nul));
  EXPECT_TRUE(nameTaken(nul));
  EXPECT_EQ(regularFileSize(nul), std::nullopt);
}

TEST_F(DiskFilesTest, RenameAndFoldersReportWhatStoppedThem) {
  put(dir / "file", "x");
  EXPECT_EQ(renameFile((dir / "missing").string(), (dir / "to").string()),
            std::errc::no_such_file_or_directory);
  // The target's folder is missing, and a rename does not make it.
  EXPECT_EQ(renameFile((dir / "file").string(), (dir / "none/to").string()),
            std::errc::no_such_file_or_directory);
  // An error code converts to true when it holds an error, so false means that the rename worked.
  EXPECT_FALSE(renameFile((dir / "file").string(), (dir / "moved").string()));
  EXPECT_EQ(contentOf(dir / "moved"), "x");
  EXPECT_FALSE(fs::exists(dir / "file"));

  // All three levels are missing at first and are made in one call; the closing slash does no
  // harm.
  EXPECT_FALSE(makeFolders((dir / "a/b/c/").string()));
  EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
  EXPECT_FALSE(makeFolders((dir / "a/b").string()));  // already there
  // A file already has this name, so the call reports it and leaves the file's content alone.
  EXPECT_EQ(makeFolders((dir / "moved").string()), std::errc::not_a_directory);
  EXPECT_EQ(contentOf(dir / "moved"), "x");

  const std::string temporary = makeTemporaryFolder();
  // The closing slash matters because file names are joined to a data path as plain text.
  ASSERT_TRUE(temporary.ends_with('/'));
  EXPECT_NE(makeTemporaryFolder(), temporary);
  put(fs::path(temporary) / "game.dat", "y");
  // The folder still holds a file, so the removal has to take the content too.
  removeFolder(temporary);
  EXPECT_FALSE(fs::exists(temporary));
}

}  // namespace
}  // namespace quarterturn::engine
