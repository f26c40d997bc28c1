// Reads and writes game.dat: one binary-serialised gameData object carrying the level to resume.
#include "flow/save_codec.h"

#include <optional>

namespace quarterturn::flow {
namespace {

// Record type bytes we write or recognise.
constexpr std::uint8_t kStreamHeader = 0x00;
constexpr std::uint8_t kClassWithMembersAndTypes = 0x05;
constexpr std::uint8_t kMessageEnd = 0x0B;
constexpr std::uint8_t kBinaryLibrary = 0x0C;

constexpr std::uint8_t kBinaryTypePrimitive = 0x00;
constexpr std::uint8_t kPrimitiveInt32 = 0x08;

constexpr std::int32_t kObjectId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::string_view kClassName = "gameData";
constexpr std::string_view kLevelMember = "Level";
constexpr std::string_view kLibrarySuffix =
    ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The least a primitive member can occupy: empty name prefix, binary type, primitive type and a
// one-byte value. Used to refuse absurd member counts before looping over them.
constexpr std::uint64_t kMinMemberBytes = 4;
// What must still follow the members: the class's LibraryId and MessageEnd.
constexpr std::uint64_t kClassTrailerBytes = 5;

// Byte width of a member value, or 0 for types we do not accept inside gameData. Char and Decimal
// are variable-length and the game never wrote them, so they are refused rather than parsed.
std::size_t primitiveWidth(std::uint8_t type) {
  switch (type) {
    case 1:   // Boolean
    case 2:   // Byte
    case 10:  // SByte
      return 1;
    case 7:   // Int16
    case 14:  // UInt16
      return 2;
    case 8:   // Int32
    case 11:  // Single
    case 15:  // UInt32
      return 4;
    case 6:   // Double
    case 9:   // Int64
    case 12:  // TimeSpan
    case 13:  // DateTime
    case 16:  // UInt64
      return 8;
    default:
      return 0;
  }
}

std::string hexByte(std::uint8_t b) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return {'0', 'x', kDigits[b >> 4], kDigits[b & 0x0F]};
}

// Names in error messages come from untrusted bytes: keep them short and printable.
std::string quoted(std::string_view s) {
  constexpr std::size_t kMaxShown = 40;
  std::string out = "\"";
  for (std::size_t i = 0; i < s.size() && i < kMaxShown; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x" + hexByte(c).substr(2);
    }
  }
  out += s.size() > kMaxShown ? "\"..." : "\"";
  return out;
}

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t pos() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }

  std::uint8_t byte(std::string_view what) {
    need(1, what);
    return bytes_[pos_++];
  }

  std::int32_t int32(std::string_view what) {
    need(4, what);
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) {
      u |= static_cast<std::uint32_t>(bytes_[pos_++]) << (8 * i);
    }
    return static_cast<std::int32_t>(u);
  }

  void skip(std::uint64_t n, std::string_view what) {
    need(n, what);
    pos_ += static_cast<std::size_t>(n);
  }

  // A 7-bit length prefix, then that many bytes. The view points into the input.
  std::string_view string(std::string_view what) {
    const std::size_t start = pos_;
    std::uint64_t length = 0;
    for (int i = 0;; ++i) {
      if (i == 5) {
        fail(start, "length prefix of " + std::string(what) + " is longer than 5 bytes");
      }
      const std::uint8_t b = byte(what);
      length |= static_cast<std::uint64_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) break;
    }
    if (length > static_cast<std::uint64_t>(INT32_MAX)) {
      fail(start, "length of " + std::string(what) + " exceeds Int32 range");
    }
    if (length > remaining()) {
      fail(start, std::string(what) + " claims " + std::to_string(length) + " bytes but only " +
                      std::to_string(remaining()) + " follow");
    }
    const auto* text = reinterpret_cast<const char*>(bytes_.data() + pos_);
    pos_ += static_cast<std::size_t>(length);
    return {text, static_cast<std::size_t>(length)};
  }

  void expectRecord(std::uint8_t type, std::string_view name) {
    const std::size_t at = pos_;
    const std::string what = std::string(name) + " record";
    const std::uint8_t found = byte(what);
    if (found != type) {
      fail(at, "expected " + what + " (" + hexByte(type) + "), found " + hexByte(found));
    }
  }

  [[noreturn]] static void fail(std::size_t at, const std::string& what) {
    throw SaveFormatError(at, what);
  }

 private:
  void need(std::uint64_t n, std::string_view what) const {
    if (n > remaining()) {
      fail(pos_, "unexpected end of data reading " + std::string(what) + " (need " +
                     std::to_string(n) + " bytes, " + std::to_string(remaining()) + " left)");
    }
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

class Writer {
 public:
  void byte(std::uint8_t b) { out_.push_back(b); }

  void int32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }

  void string(std::string_view s) {
    std::size_t length = s.size();
    do {
      auto group = static_cast<std::uint8_t>(length & 0x7F);
      length >>= 7;
      if (length != 0) group |= 0x80;
      out_.push_back(group);
    } while (length != 0);
    out_.insert(out_.end(), s.begin(), s.end());
  }

  std::vector<std::uint8_t> take() { return std::move(out_); }

 private:
  std::vector<std::uint8_t> out_;
};

}  // namespace

SaveFormatError::SaveFormatError(std::size_t offset, const std::string& what)
    : std::runtime_error("offset " + std::to_string(offset) + ": " + what), offset_(offset) {}

std::vector<std::uint8_t> encodeGameData(std::int32_t level) {
  Writer w;
  w.byte(kStreamHeader);
  w.int32(kObjectId);  // RootId
  w.int32(-1);         // HeaderId: no remoting headers
  w.int32(1);          // MajorVersion
  w.int32(0);          // MinorVersion

  w.byte(kBinaryLibrary);
  w.int32(kLibraryId);
  w.string(std::string(kSaveModuleName) + std::string(kLibrarySuffix));

  w.byte(kClassWithMembersAndTypes);
  w.int32(kObjectId);
  w.string(kClassName);
  w.int32(1);  // MemberCount
  w.string(kLevelMember);
  w.byte(kBinaryTypePrimitive);
  w.byte(kPrimitiveInt32);
  w.int32(kLibraryId);
  w.int32(level);

  w.byte(kMessageEnd);
  return w.take();
}

std::int32_t decodeGameData(std::span<const std::uint8_t> bytes) {
  Reader r(bytes);

  r.expectRecord(kStreamHeader, "SerializedStreamHeader");
  const std::size_t rootAt = r.pos();
  const std::int32_t rootId = r.int32("RootId");
  if (rootId == 0) Reader::fail(rootAt, "header declares no root object (RootId 0)");
  // HeaderId only matters when remoting header records follow, and any such record is refused
  // below, so its value is not checked.
  r.int32("HeaderId");
  const std::size_t versionAt = r.pos();
  const std::int32_t major = r.int32("MajorVersion");
  const std::int32_t minor = r.int32("MinorVersion");
  if (major != 1 || minor != 0) {
    Reader::fail(versionAt, "unsupported format version " + std::to_string(major) + "." +
                                std::to_string(minor) + ", expected 1.0");
  }

  r.expectRecord(kBinaryLibrary, "BinaryLibrary");
  const std::size_t libraryAt = r.pos();
  const std::int32_t libraryId = r.int32("LibraryId");
  if (libraryId <= 0) {
    Reader::fail(libraryAt, "LibraryId must be positive, found " + std::to_string(libraryId));
  }
  // The name only tells the original runtime which assembly to load; any text will do.
  r.string("LibraryName");

  r.expectRecord(kClassWithMembersAndTypes, "ClassWithMembersAndTypes");
  const std::size_t objectAt = r.pos();
  const std::int32_t objectId = r.int32("ObjectId");
  if (objectId != rootId) {
    Reader::fail(objectAt, "record is object " + std::to_string(objectId) +
                               " but the header's root object is " + std::to_string(rootId));
  }
  const std::size_t classAt = r.pos();
  const std::string_view className = r.string("class name");
  if (className != kClassName) {
    Reader::fail(classAt,
                 "root class is " + quoted(className) + ", expected " + quoted(kClassName));
  }

  const std::size_t countAt = r.pos();
  const std::int32_t memberCount = r.int32("MemberCount");
  if (memberCount < 1 ||
      static_cast<std::uint64_t>(memberCount) * kMinMemberBytes + kClassTrailerBytes >
          r.remaining()) {
    Reader::fail(countAt, "member count " + std::to_string(memberCount) + " does not fit the " +
                              std::to_string(r.remaining()) + " bytes that follow");
  }
  const auto count = static_cast<std::size_t>(memberCount);

  // Names, then binary types, then primitive types, then values: each pass is over all members,
  // so only Level's index and the value widths need remembering, and nothing is allocated.
  std::optional<std::size_t> level;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = r.pos();
    if (r.string("member name") != kLevelMember) continue;
    if (level) Reader::fail(at, "member " + quoted(kLevelMember) + " appears twice");
    level = i;
  }
  if (!level) Reader::fail(r.pos(), "gameData has no member " + quoted(kLevelMember));

  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = r.pos();
    const std::uint8_t type = r.byte("member binary type");
    if (type != kBinaryTypePrimitive) {
      Reader::fail(at, "member " + std::to_string(i) + " has binary type " + hexByte(type) +
                           "; only primitive members are supported");
    }
  }

  std::uint64_t valuesBeforeLevel = 0;
  std::uint64_t valuesAfterLevel = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = r.pos();
    const std::uint8_t type = r.byte("member primitive type");
    if (i == *level && type != kPrimitiveInt32) {
      Reader::fail(at, "member " + quoted(kLevelMember) + " has primitive type " + hexByte(type) +
                           ", expected Int32 (0x08)");
    }
    const std::size_t width = primitiveWidth(type);
    if (width == 0) {
      Reader::fail(
          at, "member " + std::to_string(i) + " has unsupported primitive type " + hexByte(type));
    }
    if (i < *level) valuesBeforeLevel += width;
    if (i > *level) valuesAfterLevel += width;
  }

  const std::size_t classLibraryAt = r.pos();
  const std::int32_t classLibrary = r.int32("class LibraryId");
  if (classLibrary != libraryId) {
    Reader::fail(classLibraryAt, "class refers to library " + std::to_string(classLibrary) +
                                     " but the declared library is " + std::to_string(libraryId));
  }

  r.skip(valuesBeforeLevel, "member values");
  const std::int32_t levelValue = r.int32("Level");
  r.skip(valuesAfterLevel, "member values");

  r.expectRecord(kMessageEnd, "MessageEnd");
  return levelValue;
}

}  // namespace quarterturn::flow
