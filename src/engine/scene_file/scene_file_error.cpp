// Composes the one-line description of a refused file.
#include "engine/scene_file/scene_file_error.h"

namespace quarterturn::engine {
namespace {

std::string compose(const std::string& file, const std::string& pointer, std::optional<int> line,
                    std::optional<int> column, const std::string& message) {
  std::string place = pointer;
  if (line && !pointer.empty()) {
    place += " (line " + std::to_string(*line) + ")";
  } else if (line) {
    place = "line " + std::to_string(*line);
    if (column) place += ", column " + std::to_string(*column);
  }
  return file + ": " + (place.empty() ? "" : place + ": ") + message;
}

}  // namespace

// The base class is initialised first, so compose reads the strings before they are moved into the
// members.
SceneFileError::SceneFileError(std::string file, std::string pointer, std::optional<int> line,
                               std::string message, std::optional<int> column)
    : std::runtime_error(compose(file, pointer, line, column, message)),
      file_(std::move(file)),
      pointer_(std::move(pointer)),
      line_(line),
      column_(column),
      message_(std::move(message)) {}

}  // namespace quarterturn::engine
