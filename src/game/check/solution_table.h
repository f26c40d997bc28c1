// The accepted orientations of every level check, and the pure judgement over them: the
// rounding of reported angles and the match. Callable without a scene (the level solver).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace quarterturn::check {

using YTuple = std::array<std::int32_t, 4>;  // Y of Cube1..Cube4; unused places are 0

struct SolutionRow {
  std::string_view name;
  int pieces = 2;              // 2, 3 or 4
  std::vector<YTuple> tuples;  // each of `pieces` values
};

// All 40 rows, in declaration order of the checks.
const std::vector<SolutionRow>& solutionTable();
const SolutionRow* findSolution(std::string_view checkName);

// The reported angle widened to double and rounded to the nearest integer, halves to even.
std::int32_t roundedAngle(float degrees);

// The rounded angles a check reads: Z of the first two pieces, Y of each piece it uses.
struct Reading {
  int pieces = 2;
  std::int32_t z1 = 0, z2 = 0;
  YTuple y{};
};

// `eulers` holds the local Euler angles of Cube1, Cube2 and, as the row needs, Cube3, Cube4.
Reading readRounded(const SolutionRow& row, std::span<const glm::vec3> eulers);
bool accepts(const SolutionRow& row, const Reading& reading);
inline bool solved(const SolutionRow& row, std::span<const glm::vec3> eulers) {
  return accepts(row, readRounded(row, eulers));
}

// The two debug log lines every check writes.
std::string zLine(const Reading& reading);
std::string yLine(const Reading& reading);

}  // namespace quarterturn::check
