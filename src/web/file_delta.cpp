// Decodes a shipped file from its base and its delta, checking each step against both.
#include "web/file_delta.h"

#include <cstring>

namespace quarterturn::web {
namespace {

// One operation's number, unsigned LEB128 of at most 63 bits (nothing shipped is near that),
// or false when it is cut off or longer.
bool readNumber(std::span<const std::uint8_t> bytes, std::size_t& at, std::uint64_t& n) {
  n = 0;
  for (int shift = 0; shift < 63 && at < bytes.size(); shift += 7) {
    const std::uint8_t b = bytes[at++];
    n |= static_cast<std::uint64_t>(b & 0x7f) << shift;
    if (b < 0x80) return true;
  }
  return false;
}

}  // namespace

Undelta applyDelta(std::span<const std::uint8_t> base, const Delta& delta) {
  // Sized once, so a delta that asks for more than the file has is caught before any copy.
  Undelta out{std::vector<std::uint8_t>(delta.size)};
  const auto fail = [&out](const char* what, std::size_t at) {
    out = {{}, what, at};
    return std::move(out);
  };
  std::size_t made = 0;
  std::size_t literalAt = 0;
  // Where the next copy would start had the literal bytes since the last one stood in for as
  // many bytes of the base: a changed byte or two within the furniture is a step of 0.
  std::uint64_t expected = 0;
  std::size_t at = 0;
  while (at < delta.operations.size()) {
    const std::size_t start = at;
    std::uint64_t n = 0;
    if (!readNumber(delta.operations, at, n)) return fail("a cut or overlong number", start);
    if ((n >> 1) == 0) return fail("an empty operation", start);
    if ((n >> 1) > delta.size - made) return fail("more bytes than the file has", start);
    const auto length = static_cast<std::size_t>(n >> 1);
    const std::uint8_t* from = nullptr;
    if ((n & 1) == 0) {
      if (length > delta.literals.size() - literalAt) return fail("too few literal bytes", start);
      from = delta.literals.data() + literalAt;
      literalAt += length;
      expected += length;
    } else {
      std::uint64_t step = 0;
      if (!readNumber(delta.operations, at, step)) return fail("a copy without its step", start);
      // Zigzag: even steps go forward, odd ones back.
      const bool back = (step & 1) != 0;
      const std::uint64_t distance = back ? (step >> 1) + 1 : step >> 1;
      if (back ? distance > expected : distance > base.size() || expected > base.size() - distance)
        return fail("a copy from outside the base", start);
      const auto first = static_cast<std::size_t>(back ? expected - distance : expected + distance);
      if (length > base.size() - first) return fail("a copy past the base's end", start);
      from = base.data() + first;
      expected = first + length;
    }
    std::memcpy(out.bytes.data() + made, from, length);
    made += length;
  }
  if (made != delta.size) return fail("fewer bytes than the file has", at);
  if (literalAt != delta.literals.size()) return fail("literal bytes left over", at);
  return out;
}

Undelta shippedBytes(std::span<const ShippedFile> files, std::size_t index) {
  const ShippedFile& file = files[index];
  if (file.base < 0) return {{file.bytes, file.bytes + file.size}};
  const auto base = static_cast<std::size_t>(file.base);
  if (base >= files.size() || files[base].base >= 0)
    return {{}, "a base that is no file shipped as it is", 0};
  return applyDelta(
      {files[base].bytes, files[base].size},
      {{file.bytes, file.operationsSize}, {file.literals, file.literalsSize}, file.size});
}

}  // namespace quarterturn::web
