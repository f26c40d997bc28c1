// The packed scene form's primitives: variable-length integers, exact numbers in few bytes,
// and a reader that refuses, at its byte offset, anything past the end or out of range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace quarterturn::engine::packed {

// Where a packed file is wrong, as SceneFileError's place: "byte 1234".
std::string bytePlace(std::size_t offset);

// Magic and version of each kind of packed file; a reader refuses any other.
inline constexpr std::string_view kSceneMagic{"QTS\x01", 4};
inline constexpr std::string_view kListMagic{"QTL\x01", 4};

class ByteWriter {
 public:
  void byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
  void bytes(std::string_view b) { out_.append(b); }
  void uint(std::uint64_t v);
  void sint(std::int64_t v);
  // Most of a scene's numbers are short decimals (0.5, 720, -1.25): they go as an integer
  // and a power of ten that gives the same double back, the rest as their eight bytes.
  void number(double v);
  void text(std::string_view s) {
    uint(s.size());
    bytes(s);
  }
  const std::string& data() const { return out_; }

 private:
  std::string out_;
};

class ByteReader {
 public:
  // Complaints are SceneFileErrors about `file`, at the offset of the value that is wrong.
  ByteReader(std::string_view bytes, std::string file) : bytes_(bytes), file_(std::move(file)) {}

  std::size_t offset() const { return at_; }
  std::size_t left() const { return bytes_.size() - at_; }
  [[noreturn]] void failAt(std::size_t offset, const std::string& message) const;

  std::uint8_t byte();
  std::string_view bytes(std::size_t n);
  std::uint64_t uint();
  std::int64_t sint();
  std::uint64_t uint(std::uint64_t most);  // refused above `most`
  std::int64_t sint(std::int64_t least, std::int64_t most);
  // A number of at most `most`, as a size (an index, a count of nothing in particular).
  std::size_t size(std::size_t most) { return static_cast<std::size_t>(uint(most)); }
  bool flag();  // a byte of 0 or 1
  // A count of things that take at least a byte each: more than the bytes left, or than
  // `most`, is a damaged file (and would make a reader allocate for nothing).
  std::size_t count(std::size_t most);
  // A `str`: a length of at most `most` and that many bytes of well-formed UTF-8 without a
  // NUL, as a JSON file's strings are; refused at the first byte that is not.
  std::string_view text(std::size_t most);
  double number();  // finite
  double number(double lo, double hi);

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  std::string file_;
};

}  // namespace quarterturn::engine::packed
