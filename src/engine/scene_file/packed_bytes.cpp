// Exact numbers: a decimal is written only when dividing its integer by its power of ten, as
// the reader does, gives back the very same double.
#include "engine/scene_file/packed_bytes.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/scene_file/scene_file_error.h"

namespace quarterturn::engine::packed {
namespace {

// Writes and reads the primitive values of a packed binary file: variable-length integers, flags,
// counts, strings and doubles. ByteWriter and ByteReader mirror each other, so a change to one
// encoding must be made on both sides. Signed integers and decimals are built on the unsigned
// form, and reads advance at_ through byte() and bytes(), which refuse to pass the end. A refusal
// throws SceneFileError naming a byte offset in place of a JSON pointer.
constexpr double kTens[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
constexpr std::uint64_t kRawNumber = 7;        // the low three bits: a power of ten, or 7 for raw
constexpr double kExact = 9007199254740992.0;  // 2^53: integers beyond it are not all doubles

// Interleaves the signs so that small magnitudes stay short: 0, -1, 1, -2 become 0, 1, 2, 3.
std::uint64_t zigzag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
// The low bit becomes a mask of all zeros or all ones: 3 gives 1 ^ -1 = -2.
std::int64_t unzigzag(std::uint64_t v) {
  return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

// Unlike ==, this tells -0.0 from 0.0, so a negative zero fails every decimal try in
// ByteWriter::number and is written raw.
bool sameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The offset of the first byte of `s` that does not belong to well-formed UTF-8 (no overlong
// forms, no surrogates, nothing past U+10FFFF), or of a NUL; nothing when all is well.
std::optional<std::size_t> firstBadByte(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b == 0) return i;
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t n;
    // Only the second byte has a narrower range for some leads: E0 and F0 raise its floor against
    // overlong forms, ED lowers its ceiling against surrogates, and F4 against code points past
    // U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the byte after the first
    if (b >= 0xC2 && b <= 0xDF) {
      n = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      n = 2;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      n = 3;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      return i;
    }
    for (std::size_t k = 1; k <= n; ++k) {
      if (i + k >= s.size()) return i;  // cut short
      const auto c = static_cast<unsigned char>(s[i + k]);
      if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return i + k;
    }
    i += n + 1;
  }
  return std::nullopt;
}

std::string shortNumber(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

}  // namespace

std::string bytePlace(std::size_t offset) {
  return "byte " + std::to_string(offset);
}

// Seven bits a byte, lowest first, with the high bit set on all but the last: 300 becomes AC 02.
void ByteWriter::uint(std::uint64_t v) {
  while (v >= 0x80) {
    byte(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  byte(static_cast<std::uint8_t>(v));
}

void ByteWriter::sint(std::int64_t v) {
  uint(zigzag(v));
}

// Tries powers of ten from the smallest. For 0.25, 0/1 and 3/10 miss but 25/100 matches, so
// zigzag(25) = 50 is written as 50 << 3 | 2 = 402.
void ByteWriter::number(double v) {
  for (std::uint64_t p = 0; p < kRawNumber; ++p) {
    const double scaled = v * kTens[p];
    // The limit is 2^49, and larger powers only grow the product, so the search ends here. The
    // negated comparison also sends NaN to the raw form.
    if (!(std::fabs(scaled) < kExact / 16)) break;  // room for the three bits of the power
    const auto k = static_cast<std::int64_t>(std::llround(scaled));
    if (!sameBits(static_cast<double>(k) / kTens[p], v)) continue;
    uint(zigzag(k) << 3 | p);
    return;
  }
  // Raw form: the tag, then the eight bytes of the double, lowest first.
  uint(kRawNumber);
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 8; ++i) byte(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ByteReader::failAt(std::size_t offset, const std::string& message) const {
  throw SceneFileError(file_, bytePlace(offset), std::nullopt, message);
}

std::uint8_t ByteReader::byte() {
  if (at_ >= bytes_.size()) failAt(at_, "the file ends early");
  return static_cast<std::uint8_t>(bytes_[at_++]);
}

std::string_view ByteReader::bytes(std::size_t n) {
  // Compares with what is left rather than adding n to at_, which could overflow for a huge n.
  if (n > left()) failAt(at_, "the file ends early");
  const std::string_view out = bytes_.substr(at_, n);
  at_ += n;
  return out;
}

std::uint64_t ByteReader::uint() {
  const std::size_t start = at_;
  std::uint64_t v = 0;
  for (int shift = 0;; shift += 7) {
    const std::uint8_t b = byte();
    // The tenth byte has room for one bit. Refusing anything above 1 also refuses a continuation
    // bit there, so the loop ends within ten bytes.
    if (shift == 63 && b > 1) failAt(start, "a number beyond 64 bits");
    v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) return v;
  }
}

std::int64_t ByteReader::sint() {
  return unzigzag(uint());
}

std::uint64_t ByteReader::uint(std::uint64_t most) {
  // Kept so that the complaint names where the number begins, not the byte after it.
  const std::size_t start = at_;
  const std::uint64_t v = uint();
  if (v > most)
    failAt(start, "expected at most " + std::to_string(most) + ", got " + std::to_string(v));
  return v;
}

std::int64_t ByteReader::sint(std::int64_t least, std::int64_t most) {
  const std::size_t start = at_;
  const std::int64_t v = sint();
  if (v < least || v > most)
    failAt(start, "expected an integer from " + std::to_string(least) + " to " +
                      std::to_string(most) + ", got " + std::to_string(v));
  return v;
}

bool ByteReader::flag() {
  const std::size_t start = at_;
  const std::uint8_t b = byte();
  if (b > 1) failAt(start, "expected 0 or 1, got " + std::to_string(b));
  return b == 1;
}

std::size_t ByteReader::count(std::size_t most) {
  const std::size_t start = at_;
  const std::uint64_t n = uint();
  if (n > most)
    failAt(start,
           "a count of " + std::to_string(n) + ", above its limit of " + std::to_string(most));
  // Relies on each counted item taking at least one byte, so an impossible count is refused before
  // a caller acts on it.
  if (n > left())
    failAt(start, "a count of " + std::to_string(n) + " with only " + std::to_string(left()) +
                      " bytes left");
  return static_cast<std::size_t>(n);
}

std::string_view ByteReader::text(std::size_t most) {
  const std::string_view s = bytes(count(most));
  // bytes() has already moved at_ past the string, so its start is worked out backwards.
  const std::size_t start = at_ - s.size();
  if (const std::optional<std::size_t> bad = firstBadByte(s))
    failAt(start + *bad,
           s[*bad] == 0 ? "a NUL byte in a string" : "a string that is not well-formed UTF-8");
  return s;
}

// Undoes ByteWriter::number: 402 has the low bits 2 and 50 above them, which unzigzags to 25 and
// gives 25 / 100 = 0.25.
double ByteReader::number() {
  const std::size_t start = at_;
  const std::uint64_t v = uint();
  const std::uint64_t p = v & 7;
  double d;
  if (p == kRawNumber) {
    // The raw tag carries nothing in its upper bits, so any set there mean damage.
    if (v != kRawNumber) failAt(start, "a damaged number");
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(byte()) << (8 * i);
    std::memcpy(&d, &bits, sizeof d);
  } else {
    d = static_cast<double>(unzigzag(v >> 3)) / kTens[p];
  }
  // Raw bits can spell an infinity or NaN. Refusing them here also lets the range check in
  // number(lo, hi) rely on plain comparisons, which a NaN would pass.
  if (!std::isfinite(d)) failAt(start, "a number that is not finite");
  return d;
}

double ByteReader::number(double lo, double hi) {
  const std::size_t start = at_;
  const double d = number();
  if (d < lo || d > hi)
    failAt(start, "expected a number from " + shortNumber(lo) + " to " + shortNumber(hi) +
                      ", got " + shortNumber(d));
  return d;
}

}  // namespace quarterturn::engine::packed
