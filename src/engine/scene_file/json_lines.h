// Where each value of a JSON text starts, by JSON pointer, so errors can name the line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene_file/scene_limits.h"

namespace quarterturn::engine {

class JsonLines {
 public:
  // Deeper documents are refused: the walks over them recurse.
  static constexpr int kMaxDepth = limits::kDepth;

  // `text` must already have parsed as JSON. Refuses (SceneFileError) a key repeated within
  // one object, which a parser would otherwise settle silently, and nesting beyond kMaxDepth.
  JsonLines(std::string_view text, const std::string& file);

  std::optional<int> lineOf(const std::string& pointer) const;

 private:
  // Values are numbered as they start. Each is found from its parent by one pointer token, so
  // the memory kept grows with the text, not with the lengths of the pointers: a file may nest
  // long keys a hundred levels deep.
  std::vector<int> lines_;                                // by value number
  std::unordered_map<std::string, std::uint32_t> steps_;  // "<parent number>/<token>"
};

// The reference token of `key` in a JSON pointer: '~' and '/' are escaped.
std::string pointerToken(std::string_view key);

}  // namespace quarterturn::engine
