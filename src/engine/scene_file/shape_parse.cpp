// Piece shapes and colours as scene files write them.
#include <set>
#include <tuple>

#include "engine/scene_file/scene_limits.h"
#include "engine/scene_file/scene_parse.h"

namespace quarterturn::engine {

// The text is kept in a local so that a refusal can quote what was written.
Rgba parseColor(const JsonAt& at) {
  const std::string text = at.text();
  const auto color = parseRgba(text);
  if (!color) at.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got '" + text + "'");
  return *color;
}

// Reads a shape as a list of cubes on an integer grid, in file order. `taken` holds the cells used
// so far, so a duplicate is reported at the later cube.
PieceShape parsePieceShape(const JsonAt& at) {
  // Grid cells far from the piece's origin are typing mistakes, not shapes.
  constexpr int kReach = 64;
  at.expectObject({"cubes"});
  PieceShape shape;
  std::set<std::tuple<int, int, int>> taken;
  const JsonAt cubes = at.get("cubes");
  for (const JsonAt& item : cubes.items()) {
    // Tested before a cube is added, so 512 fit and the 513th is refused.
    if (shape.cubes.size() == limits::kCubesPerShape)
      cubes.fail("a shape of more than " + std::to_string(limits::kCubesPerShape) + " cubes");
    item.expectObject({"at", "color", "mark"});
    ShapeCube cube;
    const JsonAt cell = item.get("at");
    const auto xyz = cell.items();
    if (xyz.size() != 3)
      cell.fail("expected 3 integers [x, y, z], got " + std::to_string(xyz.size()));
    // Both ends are included: each coordinate may be from -64 to 64, and 65 is refused.
    cube.at = {xyz[0].integer(-kReach, kReach), xyz[1].integer(-kReach, kReach),
               xyz[2].integer(-kReach, kReach)};
    // The set's emplace reports false when the cell is already present.
    if (!taken.emplace(cube.at.x, cube.at.y, cube.at.z).second)
      cell.fail("another cube of the shape is already in this cell");
    cube.color = parseColor(item.get("color"));
    if (const auto mark = item.find("mark")) cube.mark = mark->name();
    shape.cubes.push_back(std::move(cube));
  }
  // An empty "cubes" array skips the loop and is refused here.
  if (shape.cubes.empty()) cubes.fail("a shape needs at least one cube");
  return shape;
}

}  // namespace quarterturn::engine
