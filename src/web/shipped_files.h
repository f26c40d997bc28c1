// The files built into the page (the packed scenes), written by embed_files.py at build time:
// one request fewer, and no file system in the page's JavaScript to unpack them into.
#pragma once

#include <cstddef>
#include <span>

namespace quarterturn::web {

struct ShippedFile {
  const char* path;
  const unsigned char* bytes;
  std::size_t size;
};

std::span<const ShippedFile> shippedFiles();

}  // namespace quarterturn::web
