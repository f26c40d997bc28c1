// The most a scene file or scene list may hold. Each is far beyond what the game needs (the
// largest shipped file, the menu, is 115 KB of 5,000 values); together they keep a damaged or
// hostile file from costing more than a few tens of megabytes and a fraction of a second.
// docs/scene-format.md lists them; change both together.
#pragma once

#include <cstddef>

namespace quarterturn::engine::limits {

// Checked before the file is read.
inline constexpr std::size_t kFileBytes = 4 * 1024 * 1024;

// Checked as the text is parsed, at the value that goes past them. Depth is counted in values
// from the document (0) down.
inline constexpr int kDepth = 128;
inline constexpr std::size_t kArrayElements = 10'000;
inline constexpr std::size_t kObjectMembers = 256;
inline constexpr std::size_t kStringBytes = 4'096;  // keys too
inline constexpr std::size_t kValues = 100'000;

// Checked as the scene is read.
inline constexpr std::size_t kObjects = 4'096;
inline constexpr std::size_t kShapedObjects = 256;
inline constexpr std::size_t kCubesPerShape = 512;
inline constexpr std::size_t kCubes = 4'096;

// The packed form has no text to nest or to spell paths in, so it is held to what a JSON file
// within the limits above could say: objects no deeper than its nesting allows (two levels
// for each object), no more things than its values, no reference whose path is longer than
// one of its strings, and no more path text in all than the file itself could hold.
inline constexpr int kObjectDepth = 64;

}  // namespace quarterturn::engine::limits
