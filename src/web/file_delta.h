// Files shipped as their differences from another shipped file: the levels repeat one
// level's furniture, and gzip's window sees only a few levels back, so each level goes into
// the page as copies from a shared base plus the bytes of its own (src/web/embed_files.py
// writes them). Decoded once, when the page first reads its files; every offset and length
// is checked, so a bad delta is an error naming the file, never a read out of bounds.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "web/shipped_files.h"

namespace quarterturn::web {

// A delta's operations are unsigned LEB128 numbers. An even n takes the next n / 2 bytes of
// `literals`; an odd n copies n / 2 bytes of the base, from where the last copy ended (moved on
// by the literal bytes since) plus the next number read as zigzag (0, -1, 1, -2, ...): the
// levels' copies mostly follow on, so most of those are 0 and cost gzip next to nothing.
struct Delta {
  std::span<const std::uint8_t> operations;
  std::span<const std::uint8_t> literals;
  std::size_t size = 0;  // of the file it makes
};

// Plain messages rather than built strings: the page pays for each line of code it links.
struct Undelta {
  std::vector<std::uint8_t> bytes;
  const char* error = nullptr;  // what is wrong with the delta; none when `bytes` are the file
  std::size_t at = 0;           // the byte of the delta's operations where it went wrong
};

Undelta applyDelta(std::span<const std::uint8_t> base, const Delta& delta);

// The bytes of `files[index]`, decoded if it is a delta; a delta's base is a file shipped as
// it is.
Undelta shippedBytes(std::span<const ShippedFile> files, std::size_t index);

}  // namespace quarterturn::web
