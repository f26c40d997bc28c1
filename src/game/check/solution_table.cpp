// The accepted Y tuples of each level check, row by row, in declaration order. Every check
// also requires Z of Cube1 and of Cube2 to read 180.
#include "check/solution_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace quarterturn::check {
namespace {

std::vector<SolutionRow> buildTable() {
  // ConditionLevel20 is given as (Cube1, Cube2) groups of (Cube3, Cube4) pairs.
  struct Group {
    int y1, y2;
    std::vector<std::array<int, 2>> rest;
  };
  const std::vector<Group> level20{
      {0, 180, {{0, 90}, {0, 270}, {90, 90}, {90, 270}, {180, 90}}},
      {0, 270, {{180, 270}, {270, 270}}},
      {90, 90, {{0, 0}}},
      {90, 180, {{0, 0}, {0, 180}, {90, 0}, {90, 180}, {180, 0}, {180, 180}, {270, 180}}},
      {90, 270, {{0, 0}, {90, 0}, {180, 0}, {270, 0}}},
      {180, 0, {{0, 270}, {90, 90}, {90, 270}, {180, 270}, {270, 270}}},
      {180, 90, {{0, 270}, {180, 270}, {270, 270}}},
      {180, 180, {{0, 90}, {0, 270}, {180, 270}, {270, 270}}},
      {180, 270, {{90, 90}, {180, 270}, {270, 270}}},
      {270, 0, {{0, 0}, {90, 0}, {180, 0}, {270, 0}}},
      {270, 90, {{180, 0}}},
      {270, 180, {{0, 0}, {180, 0}}},
  };
  std::vector<YTuple> level20Tuples;
  for (const auto& g : level20)
    for (const auto& r : g.rest) level20Tuples.push_back({g.y1, g.y2, r[0], r[1]});

  const std::vector<YTuple> pairsA{{90, 270}, {180, 0}, {180, 180}, {270, 90}, {270, 270}};
  const std::vector<YTuple> pairsB{{0, 180}, {90, 270}, {180, 0}, {270, 90}};
  const std::vector<YTuple> level10{{0, 0, 0}, {90, 90, 270}, {180, 180, 180}, {270, 270, 90}};
  const std::vector<YTuple> cupboard{{0, 0, 0}, {90, 90, 270}};
  const std::vector<YTuple> fran{{0, 90, 0}, {90, 180, 270}};
  const std::vector<YTuple> draw{{0, 270, 0}, {90, 0, 270}};
  const std::vector<YTuple> hospital{{0, 0}, {90, 90}};
  const std::vector<YTuple> level22{{0, 270}, {90, 0}, {180, 90}, {270, 180}};

  return {
      {"ConditionLevel1", 2, pairsA},
      {"ConditionLevel2", 2, pairsB},
      {"ConditionLevel3", 2, pairsA},
      {"ConditionLevel4", 2, pairsB},
      {"ConditionLevel5", 2, pairsB},
      {"ConditionLevel6", 2, pairsB},
      {"ConditionLevel7", 3, {{0, 90, 0}, {90, 180, 270}, {180, 270, 180}, {270, 0, 90}}},
      {"ConditionLevel8",
       3,
       {{0, 0, 270},
        {90, 90, 0},
        {90, 270, 0},
        {180, 0, 270},
        {180, 180, 270},
        {270, 90, 180},
        {270, 270, 180}}},
      {"ConditionLevel9", 3, {{0, 0, 0}, {180, 180, 180}, {270, 270, 90}}},
      {"ConditionLevel10", 3, level10},
      {"ConditionLevel11",
       4,
       {{0, 0, 0, 0},
        {0, 270, 90, 0},
        {90, 90, 270, 90},
        {90, 180, 180, 90},
        {180, 0, 0, 180},
        {180, 180, 180, 180},
        {270, 180, 180, 270},
        {270, 270, 90, 270}}},
      {"ConditionLevel12",
       4,
       {{0, 0, 0, 0},
        {0, 90, 270, 180},
        {90, 90, 270, 90},
        {180, 0, 0, 0},
        {180, 0, 0, 180},
        {180, 90, 270, 0},
        {180, 270, 90, 180},
        {270, 0, 0, 90},
        {270, 90, 270, 90},
        {270, 180, 180, 270},
        {270, 270, 90, 270}}},
      {"ConditionLevel13",
       3,
       {{0, 0, 90},
        {0, 0, 270},
        {0, 180, 90},
        {0, 180, 270},
        {90, 90, 0},
        {90, 270, 0},
        {90, 270, 180},
        {180, 0, 270},
        {180, 180, 90},
        {180, 180, 270},
        {270, 90, 0},
        {270, 270, 0},
        {270, 270, 180}}},
      {"ConditionLevel14",
       4,
       {{0, 0, 0, 0}, {90, 90, 270, 90}, {180, 180, 180, 180}, {270, 270, 90, 270}}},
      {"ConditionLevelPC", 3, {{0, 0, 180}, {90, 90, 90}}},
      {"ConditionLevelCupBoard", 3, cupboard},
      {"ConditionLevelSpeaker", 3, cupboard},
      {"ConditionLevelDrayer", 3, {{0, 270, 270}, {90, 0, 180}}},
      {"ConditionLevelFran", 3, fran},
      {"ConditionLevelDrobe", 3, cupboard},
      {"ConditionLevelDraw", 3, draw},
      {"ConditionLevelClock", 3, draw},
      {"ConditionLevelChair", 3, fran},
      {"ConditionLevelCompCase", 2, {{0, 90}, {90, 180}}},
      {"ConditionLevelHospital", 2, hospital},
      {"ConditionLevelPolice", 2, {{0, 0}, {90, 0}}},
      {"ConditionLevelBank", 2, hospital},
      {"ConditionLevelState", 3, cupboard},
      {"ConditionLevelBeauty", 2, hospital},
      {"ConditionLevelFashion", 2, {{180, 0}, {270, 90}}},
      {"ConditionLevel15", 2, pairsB},
      {"ConditionLevel16", 3, level10},
      {"ConditionLevel17", 2, {{0, 270}, {90, 0}, {90, 180}, {180, 90}, {180, 270}}},
      {"ConditionLevel18",
       4,
       {{0, 270, 270, 270}, {90, 0, 180, 0}, {180, 90, 90, 90}, {270, 180, 0, 180}}},
      {"ConditionLevel19", 2, {{0, 90}, {90, 180}, {180, 270}}},
      {"ConditionLevel20", 4, level20Tuples},
      {"ConditionLevel21",
       4,
       {{0, 90, 90, 90},
        {0, 270, 90, 90},
        {90, 0, 0, 180},
        {90, 0, 180, 0},
        {90, 180, 0, 180},
        {90, 180, 180, 0},
        {180, 90, 90, 90},
        {180, 270, 90, 90},
        {180, 270, 270, 90},
        {270, 0, 0, 180},
        {270, 0, 180, 0},
        {270, 180, 0, 180},
        {270, 180, 180, 0}}},
      {"ConditionLevel22", 2, level22},
      {"ConditionLevel23", 2, level22},
      {"ConditionLevel24", 2, level22},
  };
}

// Appends the value as printed through a single-precision float, which leaves whole degrees
// unchanged. Lines are built in one buffer: every check writes two, after every turn.
void appendDecimal(std::string& out, std::int32_t value) {
  char digits[24];
  const auto printed = static_cast<long long>(static_cast<float>(value));
  const auto end = std::to_chars(std::begin(digits), std::end(digits), printed).ptr;
  out.append(digits, end);
}

std::string joined(std::initializer_list<std::pair<std::string_view, std::int32_t>> parts) {
  std::string line;
  line.reserve(96);
  for (const auto& [label, value] : parts) {
    line.append(label);
    appendDecimal(line, value);
  }
  return line;
}

}  // namespace

const std::vector<SolutionRow>& solutionTable() {
  static const std::vector<SolutionRow> table = buildTable();
  return table;
}

const SolutionRow* findSolution(std::string_view checkName) {
  for (const auto& row : solutionTable())
    if (row.name == checkName) return &row;
  return nullptr;
}

std::int32_t roundedAngle(float degrees) {
  // nearbyint rounds halves to even in the default rounding mode.
  const double r = std::nearbyint(static_cast<double>(degrees));
  if (!(r >= std::numeric_limits<std::int32_t>::min() &&
        r <= std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::min();  // NaN or out of range matches nothing
  return static_cast<std::int32_t>(r);
}

Reading readRounded(const SolutionRow& row, std::span<const glm::vec3> eulers) {
  Reading r;
  r.pieces = row.pieces;
  r.z1 = roundedAngle(eulers[0].z);
  r.z2 = roundedAngle(eulers[1].z);
  for (int i = 0; i < row.pieces; ++i)
    r.y[static_cast<std::size_t>(i)] = roundedAngle(eulers[static_cast<std::size_t>(i)].y);
  return r;
}

bool accepts(const SolutionRow& row, const Reading& reading) {
  if (reading.z1 != 180 || reading.z2 != 180) return false;
  const auto n = static_cast<std::ptrdiff_t>(row.pieces);
  return std::any_of(row.tuples.begin(), row.tuples.end(), [&](const YTuple& t) {
    return std::equal(t.begin(), t.begin() + n, reading.y.begin());
  });
}

std::string zLine(const Reading& r) {
  return joined({{"Cube1Z ", r.z1}, {"         Cube2Z ", r.z2}});
}

std::string yLine(const Reading& r) {
  std::string line = joined({{"Cube1Y ", r.y[0]}, {"         Cube2Y ", r.y[1]}});
  if (r.pieces >= 3) {
    line.append("           Cube3_Y ");
    appendDecimal(line, r.y[2]);
  }
  if (r.pieces >= 4) {
    line.append("        Cube4_Y ");
    appendDecimal(line, r.y[3]);
  }
  return line;
}

}  // namespace quarterturn::check
