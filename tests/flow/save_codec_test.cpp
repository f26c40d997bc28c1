// Tests for the game.dat codec: exact bytes written, and what the reader accepts and refuses.
#include "flow/save_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#ifndef QT_SOURCE_DIR
#error "QT_SOURCE_DIR must be defined as the repository root"
#endif
#ifndef QT_NRBF_SAMPLES_DIR
// The fuzz corpus keeps copies of the serializer samples beside our own valid saves.
#define QT_NRBF_SAMPLES_DIR QT_SOURCE_DIR "/fuzz/corpus/save_codec"
#endif

namespace quarterturn::flow {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The offsets below count on this being 66 bytes long. A module name of another length would move
// 89, the 0x42 prefix and the total of 124 with it.
const std::string kLibraryName =
    std::string(kSaveModuleName) + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Offsets inside a default save (one-byte library name prefix, 66-byte name).
constexpr std::size_t kClassRecordAt = 89;
// Skips the record type (1), the object id (4), the length prefix (1) and "gameData" (8), which
// gives 103.
constexpr std::size_t kMemberCountAt = kClassRecordAt + 14;
// Adds the member count (4) and the prefixed name "Level" (6) to the 14 bytes before them, which
// gives 113. The primitive type follows at 114, the library id at 115, the value at 119 and the
// end byte at 123.
constexpr std::size_t kMemberTypesAt = kClassRecordAt + 24;

// Lowest byte first. Going through the unsigned type keeps the bit pattern of negative numbers:
// -77 becomes B3 FF FF FF.
Bytes le32(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
          static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
}

// A member's description and its value bytes. Nothing ties the width of value to primitiveType, so
// a test that changes one has to change the other to keep the message well formed.
struct Member {
  std::string name;
  std::uint8_t binaryType = 0x00;
  // When empty, no byte is written for it, as a String member needs.
  std::optional<std::uint8_t> primitiveType = 0x08;
  Bytes value = le32(5);
};

// Builds messages field by field so a test can bend one field and keep the rest valid.
// Defaults reproduce encodeGameData(5); a test below holds it to that.
struct Message {
  // Must equal objectId in a valid message, just as libraryId must equal classLibraryId. Tests
  // after another fault change both halves of a pair together.
  std::int32_t rootId = 1;
  std::int32_t major = 1;
  bool withLibrary = true;
  std::int32_t libraryId = 2;
  std::string libraryName = kLibraryName;
  std::uint8_t classRecordType = 0x05;
  std::int32_t objectId = 1;
  std::string className = "gameData";
  std::optional<std::int32_t> memberCount;  // members.size() unless set
  std::vector<Member> members = {{"Level"}};
  std::int32_t classLibraryId = 2;
  std::uint8_t end = 0x0B;

  // Members are not written one after another: all names come first, then all binary types, then
  // the primitive types, and the values only after the library id. An extra member therefore moves
  // the types and values of the others too.
  Bytes bytes() const {
    Bytes out;
    auto put = [&out](const Bytes& b) { out.insert(out.end(), b.begin(), b.end()); };
    // The length goes out in groups of seven bits, lowest first, with the high bit set while more
    // follow: 66 is 42, and 200 is C8 01. The loop tests at its end so that an empty string still
    // gets its single 00.
    auto putString = [&out](const std::string& s) {
      std::size_t n = s.size();
      do {
        auto group = static_cast<std::uint8_t>(n & 0x7F);
        n >>= 7;
        out.push_back(n != 0 ? static_cast<std::uint8_t>(group | 0x80) : group);
      } while (n != 0);
      out.insert(out.end(), s.begin(), s.end());
    };
    // The header takes 1 + 4 * 4 = 17 bytes, with the major version at offset 9. The next record's
    // type is therefore at 17 and the library id at 18.
    out.push_back(0x00);
    put(le32(rootId));
    put(le32(-1));
    put(le32(major));
    put(le32(0));
    if (withLibrary) {
      out.push_back(0x0C);
      put(le32(libraryId));
      putString(libraryName);
    }
    out.push_back(classRecordType);
    put(le32(objectId));
    putString(className);
    // A count set by the test may contradict the members that are really written after it.
    put(le32(memberCount.value_or(static_cast<std::int32_t>(members.size()))));
    for (const Member& m : members) putString(m.name);
    for (const Member& m : members) out.push_back(m.binaryType);
    for (const Member& m : members) {
      if (m.primitiveType) out.push_back(*m.primitiveType);
    }
    put(le32(classLibraryId));
    for (const Member& m : members) put(m.value);
    out.push_back(end);
    return out;
  }
};

// Replaces a run of bytes in a copy. The erasing comes first so that the position still means the
// same place for the insertion; at + erase must not exceed the size.
Bytes spliced(Bytes bytes, std::size_t at, std::size_t erase, const Bytes& insert) {
  bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
              bytes.begin() + static_cast<std::ptrdiff_t>(at + erase));
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), insert.begin(), insert.end());
  return bytes;
}

// Expects a clean refusal and returns the error offset (or nullopt, after failing the test).
std::optional<std::size_t> refusalOffset(const Bytes& bytes) {
  // Only SaveFormatError counts as a refusal. Any other exception leaves the helper and fails the
  // calling test.
  try {
    const std::int32_t level = decodeGameData(bytes);
    ADD_FAILURE() << "decoded level " << level << " instead of refusing";
  } catch (const SaveFormatError& e) {
    const std::string prefix = "offset " + std::to_string(e.offset()) + ": ";
    // Searching backwards from position 0 can match only at the very start, so the result is 0 or
    // npos.
    EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
    // An offset equal to the size is allowed: it is where input that was cut short runs out.
    EXPECT_LE(e.offset(), bytes.size()) << e.what();
    return e.offset();
  }
  return std::nullopt;
}

Bytes readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Looks at regular files directly in the directory, without going into subdirectories. An empty
// extension list takes them all. Sorting gives the same order on each run, as directory iteration
// promises none.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& dir,
                                           const std::vector<std::string>& extensions) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (extensions.empty() ||
        std::find(extensions.begin(), extensions.end(), ext) != extensions.end()) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(SaveCodec, EncodesLevelFiveExactly) {
  // The bytes are spelled out rather than built with Message, so a mistake shared by the builder
  // and the encoder cannot pass. These 22 are the header and the start of the library record.
  Bytes expected = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x02, 0x00, 0x00, 0x00};
  expected.push_back(0x42);  // 66-byte library name
  expected.insert(expected.end(), kLibraryName.begin(), kLibraryName.end());
  // The class record and the end byte, 35 bytes in all: 22 + 1 + 66 + 35 = 124.
  const Bytes rest = {0x05, 0x01, 0x00, 0x00, 0x00, 0x08, 0x67, 0x61, 0x6D, 0x65, 0x44, 0x61,
                      0x74, 0x61, 0x01, 0x00, 0x00, 0x00, 0x05, 0x4C, 0x65, 0x76, 0x65, 0x6C,
                      0x00, 0x08, 0x02, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x0B};
  expected.insert(expected.end(), rest.begin(), rest.end());
  ASSERT_EQ(expected.size(), 124u);
  EXPECT_EQ(encodeGameData(5), expected);
}

TEST(SaveCodec, TestBuilderDefaultsMatchEncoder) {
  // The malformed cases below start from these defaults. If they drifted from the encoder, a
  // refusal might come from the builder and not from the field under test.
  EXPECT_EQ(Message{}.bytes(), encodeGameData(5));
}

TEST(SaveCodec, RoundTripsLevels) {
  // The codec sets no range for levels: negative numbers and both ends of the 32-bit range must
  // come back unchanged.
  for (const std::int32_t level : {0, -1, INT32_MIN, INT32_MAX, 41}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(decodeGameData(encodeGameData(level)), level);
  }
}

TEST(SaveCodec, IgnoresBytesAfterMessageEnd) {
  Bytes bytes = encodeGameData(41);
  const Bytes second = encodeGameData(7);
  bytes.insert(bytes.end(), {0x00, 0xFF, 0x0B});
  bytes.insert(bytes.end(), second.begin(), second.end());
  // A complete second message follows, so a reader that went on past the first end byte could
  // return 7.
  EXPECT_EQ(decodeGameData(bytes), 41);
}

TEST(SaveCodec, RefusesEveryTruncation) {
  const Bytes whole = encodeGameData(-1);
  for (std::size_t n = 0; n < whole.size(); ++n) {
    SCOPED_TRACE("length " + std::to_string(n));
    // The offset is not compared, since the helper itself fails the test when a prefix decodes.
    // The longest prefix, 123 bytes, lacks only the end byte and must still be refused.
    refusalOffset(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
  }
}

TEST(SaveCodec, NamesTheFoundRecordType) {
  Message m;
  m.withLibrary = false;
  try {
    decodeGameData(m.bytes());
    FAIL() << "accepted a save without a library record";
  } catch (const SaveFormatError& e) {
    EXPECT_STREQ(e.what(), "offset 17: expected BinaryLibrary record (0x0C), found 0x05");
    EXPECT_EQ(e.offset(), 17u);
  }
}

// Variations the reader accepts beyond what the writer emits.
TEST(SaveCodec, AcceptsEquivalentLayouts) {
  struct Case {
    const char* name;
    Message message;
    std::int32_t level;
  };
  std::vector<Case> cases;
  {
    Message m;
    // The ids need not be 2, they only have to agree with each other; the same goes for the root
    // id in the next case.
    m.libraryId = m.classLibraryId = 7;
    cases.push_back({"other library id", m, 5});
  }
  {
    Message m;
    m.rootId = m.objectId = 9;
    cases.push_back({"other root id", m, 5});
  }
  {
    Message m;
    m.libraryName = std::string(200, 'q');  // two-byte length prefix
    cases.push_back({"long library name", m, 5});
  }
  {
    Message m;
    m.libraryName.clear();
    cases.push_back({"empty library name", m, 5});
  }
  {
    Message m;
    // The values before Level have to be skipped by the width of their type, here 8 bytes for
    // Score. A wrong width would read Level from the wrong place, which -77 instead of the default
    // 5 makes visible.
    m.members = {{"Score", 0x00, 0x09, Bytes(8, 0xEE)},
                 {"Level", 0x00, 0x08, le32(-77)},
                 {"Muted", 0x00, 0x01, {0x01}},
                 {"Stars", 0x00, 0x07, {0x03, 0x00}}};
    cases.push_back({"extra primitive members around Level", m, -77});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeGameData(c.message.bytes()), c.level);
  }
}

TEST(SaveCodec, RefusesMalformedSaves) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::size_t offset;
  };
  const Bytes valid = encodeGameData(5);
  // Offset 22 is the library name's length prefix, and each bad length is reported there, not
  // where reading stops. E8 07 stands for 104 + 7 * 128 = 1000, far more than the bytes left.
  std::vector<Case> cases = {
      {"not a stream header", spliced(valid, 0, 1, {0x01}), 0},
      {"six-byte length prefix", spliced(valid, 22, 1, {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}), 22},
      {"five-byte length prefix", spliced(valid, 22, 1, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), 22},
      {"length past the end", spliced(valid, 22, 1, {0xE8, 0x07}), 22},
      {"missing MessageEnd", spliced(valid, 123, 1, {0x0C}), 123},
  };
  auto add = [&cases](const char* name, const Message& m, std::size_t offset) {
    cases.push_back({name, m.bytes(), offset});
  };
  auto withMessage = [](auto edit) {
    Message m;
    edit(m);
    return m;
  };
  // Both ids become 0, so they still agree and only the zero itself can be refused.
  add("RootId 0", withMessage([](Message& m) { m.rootId = m.objectId = 0; }), 1);
  add("version 2.0", withMessage([](Message& m) { m.major = 2; }), 9);
  add("LibraryId 0", withMessage([](Message& m) { m.libraryId = m.classLibraryId = 0; }), 18);
  add("negative LibraryId", withMessage([](Message& m) { m.libraryId = m.classLibraryId = -2; }),
      18);
  add("null root", withMessage([](Message& m) { m.classRecordType = 0x0A; }), kClassRecordAt);
  add("string root", withMessage([](Message& m) { m.classRecordType = 0x06; }), kClassRecordAt);
  add("class without types", withMessage([](Message& m) { m.classRecordType = 0x01; }),
      kClassRecordAt);
  add("class is not the root", withMessage([](Message& m) { m.objectId = 3; }), kClassRecordAt + 1);
  // The class name is compared exactly, including case and without a namespace in front. Its
  // length prefix lies 1 + 4 bytes into the record.
  for (const char* wrong : {"GameData", "gameDat", "gameDataX", "", "TestData.gameData"}) {
    add(wrong, withMessage([wrong](Message& m) { m.className = wrong; }), kClassRecordAt + 5);
  }
  // A count of 4 is accepted above when four members really follow. Here 17 bytes remain after the
  // count, too few for four members, the library id and the end byte.
  for (const std::int32_t count : {0, -1, 4, INT32_MAX, INT32_MIN}) {
    add("member count", withMessage([count](Message& m) { m.memberCount = count; }),
        kMemberCountAt);
  }
  // The lack of Level shows only after all names are read, so the offset is where the types begin.
  add("no Level, only level", withMessage([](Message& m) { m.members[0].name = "level"; }),
      kMemberTypesAt);
  // The second name starts right after the first, at the offset where a single member's types
  // would begin. The same constant therefore points at the duplicate.
  add("Level twice", withMessage([](Message& m) { m.members.push_back({"Level"}); }),
      kMemberTypesAt);
  // The value grows to 8 bytes along with the type, which leaves the type as the only reason to
  // refuse.
  add("Level is Int64", withMessage([](Message& m) {
        m.members[0].primitiveType = 0x09;
        m.members[0].value = Bytes(8, 0);
      }),
      kMemberTypesAt + 1);
  add("Level is Single", withMessage([](Message& m) { m.members[0].primitiveType = 0x0B; }),
      kMemberTypesAt + 1);
  add("Level is a String", withMessage([](Message& m) {
        m.members[0].binaryType = 0x01;
        m.members[0].primitiveType.reset();
      }),
      kMemberTypesAt);
  // Names "Level" and "Name" take 6 + 5 bytes, so the binary types start 5 bytes later.
  add("extra String member", withMessage([](Message& m) {
        m.members.push_back({"Name", 0x01, std::nullopt, {0x0A}});
      }),
      kMemberTypesAt + 5 + 1);
  // The types start at 118: two binary types, then the primitive type of Level at 120 and that of
  // Name at 121.
  add("extra Char member", withMessage([](Message& m) {
        m.members.push_back({"Name", 0x00, 0x03, {0x41}});
      }),
      kMemberTypesAt + 5 + 2 + 1);
  add("class refers to an undeclared library",
      withMessage([](Message& m) { m.classLibraryId = 3; }), kClassRecordAt + 26);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(refusalOffset(c.bytes), c.offset);
  }
}

TEST(SaveCodec, RefusesRealSerializerSamples) {
  const auto files = filesIn(QT_NRBF_SAMPLES_DIR, {".bin", ".dat"});
  // Without this an empty directory would pass, as the loop would have nothing to check.
  ASSERT_FALSE(files.empty()) << "no samples in " << QT_NRBF_SAMPLES_DIR;
  for (const auto& file : files) {
    if (file.filename().string().starts_with("valid_")) continue;  // ours, not a sample
    SCOPED_TRACE(file.filename().string());
    refusalOffset(readFile(file));
  }
}

// Every seed and every finding saved into the fuzz corpus stays a regression test.
TEST(SaveCodec, FuzzCorpusDecodesOrRefusesCleanly) {
  const auto files = filesIn(QT_SOURCE_DIR "/fuzz/corpus/save_codec", {});
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const Bytes bytes = readFile(file);
    // Decoding and refusing are both fine here. Any other standard exception is recorded as a
    // failure and the loop goes on, so one bad file does not hide the next.
    try {
      decodeGameData(bytes);
    } catch (const SaveFormatError& e) {
      EXPECT_LE(e.offset(), bytes.size()) << e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "unexpected exception: " << e.what();
    }
  }
}

}  // namespace
}  // namespace quarterturn::flow
