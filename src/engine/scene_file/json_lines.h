// Where each value of a JSON text starts, by JSON pointer, so errors can name the line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quarterturn::engine {

class JsonLines {
 public:
  // Deeper documents are refused: the walks over them recurse.
  static constexpr int kMaxDepth = 128;

  // `text` must already have parsed as JSON. Refuses (SceneFileError) a key repeated within
  // one object, which a parser would otherwise settle silently, and nesting beyond kMaxDepth.
  JsonLines(std::string_view text, const std::string& file);

  std::optional<int> lineOf(const std::string& pointer) const;

 private:
  std::unordered_map<std::string, int> lines_;
};

// The reference token of `key` in a JSON pointer: '~' and '/' are escaped.
std::string pointerToken(std::string_view key);

}  // namespace quarterturn::engine
