// Shipped files as deltas of a base: a good delta makes its file, and every bad offset,
// length or number is refused with what was wrong and where, never read past.
#include "web/file_delta.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarterturn::web {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text) {
  return {text.begin(), text.end()};
}

// Each byte is the digit of its own offset, so the expected text shows where a copy was taken
// from: "23" can only start at offset 2.
const Bytes kBase = bytesOf("0123456789");

Undelta apply(const Bytes& ops, std::string_view literals, std::size_t size) {
  const Bytes lit = bytesOf(literals);
  return applyDelta(kBase, {ops, lit, size});
}

TEST(FileDelta, MakesTheFileFromCopiesAndLiterals) {
  struct Case {
    const char* what;
    Bytes ops;
    std::string literals;
    std::string file;
  };
  // The low bit of an operation picks its kind and the rest is its length: 6 is three literals, 7
  // a copy of three. A copy's step follows it, counted from the current base position. Literals
  // move that position too: in {7, 0, 2, 11, 0} the first copy ends at 3, the x takes it to 4, and
  // a step of 0 then copies 45678.
  const Case cases[] = {
      {"the whole base", {21, 0}, "", "0123456789"},
      {"literals alone", {6}, "abc", "abc"},
      {"a changed byte within a copy is a step of 0", {7, 0, 2, 11, 0}, "x", "012x45678"},
      {"a step forward", {5, 4}, "", "23"},         // 4: two forward, from 0
      {"a step back", {9, 0, 5, 3}, "", "012323"},  // 3: two back, from 4
      {"a copy up to the base's end", {5, 16}, "", "89"},
      {"nothing", {}, "", ""},
  };
  for (const Case& c : cases) {
    const Undelta out = apply(c.ops, c.literals, c.file.size());
    EXPECT_EQ(out.error, nullptr) << c.what << ": " << (out.error ? out.error : "");
    EXPECT_EQ(std::string(out.bytes.begin(), out.bytes.end()), c.file) << c.what;
  }
  // A number of more than 7 bits: 200 literal bytes.
  const std::string many(100, 'z');
  // Low seven bits come first, and a set high bit means another byte follows: 72 + 128 = 200, an
  // even number, so a literal of 100 bytes.
  const Undelta out = apply({0xc8, 0x01}, many, 100);
  EXPECT_EQ(out.error, nullptr);
  EXPECT_EQ(std::string(out.bytes.begin(), out.bytes.end()), many);
}

TEST(FileDelta, RefusesWhatWouldReadOutOfBoundsOrMakeTheWrongFile) {
  struct Case {
    const char* what;
    Bytes ops;
    std::string literals;
    std::size_t size;
    std::string error;
    std::size_t at;
  };
  const Bytes overlong(10, 0x80);
  // The last field is where the failing operation starts in ops, or the length of ops when only
  // the totals disagree. A copy starting at 10, the base's size, is past its end; one starting at
  // 11 is outside it. The huge step is 4294967295, which plus a length of 1 would be 0 in 32 bits.
  const Case cases[] = {
      {"a cut number", {0x80}, "", 1, "a cut or overlong number", 0},
      {"an overlong number", overlong, "", 1, "a cut or overlong number", 0},
      {"an empty literal", {0}, "", 1, "an empty operation", 0},
      {"an empty copy", {1, 0}, "", 1, "an empty operation", 0},
      {"more than the file's size", {2, 9, 0}, "a", 2, "more bytes than the file has", 1},
      {"literals run out", {2, 4}, "ab", 3, "too few literal bytes", 1},
      {"a copy without its step", {3}, "", 1, "a copy without its step", 0},
      {"a copy from before the base", {3, 1}, "", 1, "a copy from outside the base", 0},
      {"a copy from after the base", {3, 22}, "", 1, "a copy from outside the base", 0},
      {"a step past the base, then back", {21, 0, 3, 2}, "", 11, "a copy from outside the base", 2},
      {"a copy past the base's end", {5, 18}, "", 2, "a copy past the base's end", 0},
      {"a copy once literals stood in for all the base",
       {20, 3, 0},
       "0123456789",
       11,
       "a copy past the base's end",
       1},
      {"a copy once literals stood in past the base",
       {22, 3, 0},
       "0123456789a",
       12,
       "a copy from outside the base",
       1},
      {"a huge step does not wrap",
       {3, 0xfe, 0xff, 0xff, 0xff, 0x1f},
       "",
       1,
       "a copy from outside the base",
       0},
      {"fewer bytes than the file has", {3, 0}, "", 2, "fewer bytes than the file has", 2},
      {"literal bytes left over", {2}, "ab", 1, "literal bytes left over", 1},
  };
  for (const Case& c : cases) {
    const Undelta out = apply(c.ops, c.literals, c.size);
    // A null error must end the test here, because the next check compares it with a std::string.
    ASSERT_NE(out.error, nullptr) << c.what;
    EXPECT_EQ(out.error, c.error) << c.what;
    EXPECT_EQ(out.at, c.at) << c.what;
    // A refusal hands back no partial file, even when earlier operations had already succeeded, as
    // the ten-byte copy in {21, 0, 3, 2} does.
    EXPECT_TRUE(out.bytes.empty()) << c.what;
  }
}

TEST(FileDelta, ShippedFilesDecodeFromABaseShippedAsItIs) {
  const unsigned char base[] = {'a', 'b', 'c'};
  const unsigned char ops[] = {7, 0, 2};
  const unsigned char literals[] = {'!'};
  // A delta entry gives the finished size (4), the index of its base in this same array, then the
  // count of operation bytes (3). Index 1 is itself a delta and index 7 is beyond the four
  // entries, so neither can serve as a base.
  const ShippedFile files[] = {
      {"/s/base", base, 3},
      {"/s/delta", ops, 4, 0, 3, literals, 1},
      {"/s/delta-of-delta", ops, 4, 1, 3, literals, 1},
      {"/s/no-such-base", ops, 4, 7, 3, literals, 1},
  };
  EXPECT_EQ(shippedBytes(files, 0).bytes, bytesOf("abc"));
  const Undelta delta = shippedBytes(files, 1);
  EXPECT_EQ(delta.error, nullptr);
  EXPECT_EQ(delta.bytes, bytesOf("abc!"));
  for (std::size_t i : {std::size_t{2}, std::size_t{3}})
    EXPECT_STREQ(shippedBytes(files, i).error, "a base that is no file shipped as it is") << i;
}

}  // namespace
}  // namespace quarterturn::web
