// The page's shipped files, decoded as the page decodes them, against the packed scenes on
// disk, byte for byte: a delta the build got wrong cannot reach a player. Built for Node by
// the web build (src/web/CMakeLists.txt); it also says how long the decoding took.
//   qt-web-shipped-check FOLDER MOUNT
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "web/file_delta.h"
#include "web/shipped_files.h"

int main(int argc, char** argv) {
  using namespace quarterturn::web;
  if (argc != 3) {
    std::fprintf(stderr, "usage: qt-web-shipped-check FOLDER MOUNT\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::string mount = argv[2];
  const auto files = shippedFiles();

  const auto started = std::chrono::steady_clock::now();
  std::vector<Undelta> decoded;
  for (std::size_t i = 0; i < files.size(); ++i) decoded.push_back(shippedBytes(files, i));
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - started;

  int wrong = 0;
  int deltas = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string path = files[i].path;
    deltas += files[i].base >= 0 ? 1 : 0;
    if (decoded[i].error) {
      std::fprintf(stderr, "%s: %s at byte %zu of its delta\n", path.c_str(), decoded[i].error,
                   decoded[i].at);
      ++wrong;
      continue;
    }
    if (!path.starts_with(mount + "/")) {
      std::fprintf(stderr, "%s: not under %s\n", path.c_str(), mount.c_str());
      ++wrong;
      continue;
    }
    std::ifstream in(folder + path.substr(mount.size()), std::ios::binary);
    const std::vector<std::uint8_t> disk((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    if (!in.is_open() || disk != decoded[i].bytes) {
      std::fprintf(stderr, "%s: not the bytes of the file on disk\n", path.c_str());
      ++wrong;
    }
  }
  std::printf("%zu shipped files (%d as deltas) decoded in %.0f us: %s\n", files.size(), deltas,
              took.count(), wrong ? "WRONG" : "all as on disk");
  return wrong ? 1 : 0;
}
