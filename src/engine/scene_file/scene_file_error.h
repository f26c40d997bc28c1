// The one error a bad scene file or scene list raises: which file, where in it, what is wrong.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace quarterturn::engine {

class SceneFileError : public std::runtime_error {
 public:
  // what() reads "<file>: <pointer> (line N): <message>"; without a pointer (syntax errors,
  // unreadable files, the document as a whole) the line and column stand alone.
  SceneFileError(std::string file, std::string pointer, std::optional<int> line,
                 std::string message, std::optional<int> column = std::nullopt);

  const std::string& file() const { return file_; }
  // A JSON pointer such as /objects/3/components/0/fields/steps; empty for the whole document.
  const std::string& pointer() const { return pointer_; }
  std::optional<int> line() const { return line_; }
  std::optional<int> column() const { return column_; }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  std::string pointer_;
  std::optional<int> line_;
  std::optional<int> column_;
  std::string message_;
};

}  // namespace quarterturn::engine
