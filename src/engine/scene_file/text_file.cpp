// Whole-file reads for scene files, JSON or packed, with the limit checked before and during.
#include "engine/scene_file/text_file.h"

#include "engine/scene_file/scene_file_error.h"
#include "engine/scene_file/scene_limits.h"
#include "engine/services/file_io.h"

namespace quarterturn::engine {

std::string tooLargeFile(std::uintmax_t bytes) {
  return "the file is " + std::to_string(bytes) + " bytes long; scene files may hold at most " +
         std::to_string(limits::kFileBytes) + " bytes (4 MiB)";
}

std::string readTextFile(const std::filesystem::path& path) {
  auto refuse = [&](const std::string& why) {
    throw SceneFileError(path.string(), "", std::nullopt, why);
  };
  const std::string name = path.string();
  if (!pathExists(name)) refuse("no such file");
  const std::optional<std::uintmax_t> size = regularFileSize(name);
  if (!size) refuse("not a regular file");
  if (*size > limits::kFileBytes) refuse(tooLargeFile(*size));
  // The limit holds while reading too, for a file that grows after its size was taken.
  FileRead file = readFile(name, limits::kFileBytes);
  if (file.error == std::errc::file_too_large)
    refuse("the file grew past the scene files' limit of " + std::to_string(limits::kFileBytes) +
           " bytes (4 MiB) while it was read");
  if (file.error) refuse("cannot be read");
  return std::string(file.bytes.begin(), file.bytes.end());
}

}  // namespace quarterturn::engine
