// The files built into the page (the packed scenes), written by embed_files.py at build time:
// one request fewer, and no file system in the page's JavaScript to unpack them into.
#pragma once

#include <cstddef>
#include <span>

namespace quarterturn::web {

// Most levels ship as a delta of another file (web/file_delta.h): `bytes` are then the
// delta's operations, and `size` is still the file's own.
struct ShippedFile {
  const char* path;
  const unsigned char* bytes;
  std::size_t size;
  int base = -1;  // the index of the file this one is a delta of, or -1 for bytes as they are
  std::size_t operationsSize = 0;
  const unsigned char* literals = nullptr;
  std::size_t literalsSize = 0;
};

std::span<const ShippedFile> shippedFiles();

}  // namespace quarterturn::web
