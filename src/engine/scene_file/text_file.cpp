// Whole-file reads for scene files, JSON or packed, with the limit checked before and during.
#include "engine/scene_file/text_file.h"

#include <cstdio>

#include "engine/scene_file/scene_file_error.h"
#include "engine/scene_file/scene_limits.h"

namespace quarterturn::engine {

std::string tooLargeFile(std::uintmax_t bytes) {
  return "the file is " + std::to_string(bytes) + " bytes long; scene files may hold at most " +
         std::to_string(limits::kFileBytes) + " bytes (4 MiB)";
}

std::string readTextFile(const std::filesystem::path& path) {
  auto refuse = [&](const std::string& why) {
    throw SceneFileError(path.string(), "", std::nullopt, why);
  };
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) refuse("no such file");
  if (!std::filesystem::is_regular_file(path, ec)) refuse("not a regular file");
  if (const std::uintmax_t size = std::filesystem::file_size(path, ec);
      !ec && size > limits::kFileBytes)
    refuse(tooLargeFile(size));
  // stdio, not a stream: the web page then links no iostreams for its scenes.
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) refuse("cannot be read");
  // Read in pieces: a file that grows after its size was taken is still refused in time.
  std::string text;
  char piece[64 * 1024];
  std::size_t n = 0;
  while ((n = std::fread(piece, 1, sizeof piece, in)) > 0) {
    text.append(piece, n);
    if (text.size() > limits::kFileBytes) {
      std::fclose(in);
      refuse(tooLargeFile(text.size()));
    }
  }
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) refuse("cannot be read");
  return text;
}

}  // namespace quarterturn::engine
