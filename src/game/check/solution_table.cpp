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

// One row a line: the check's name, then its accepted Y tuples, each written as one digit a
// piece (0, 1, 2, 3 for 0, 90, 180 and 270 degrees), so the row's length is its number of
// pieces. Kept as text, the table costs the page a fraction of what code that builds it would.
constexpr std::string_view kSheet =
    "ConditionLevel1 13 20 22 31 33\n"
    "ConditionLevel2 02 13 20 31\n"
    "ConditionLevel3 13 20 22 31 33\n"
    "ConditionLevel4 02 13 20 31\n"
    "ConditionLevel5 02 13 20 31\n"
    "ConditionLevel6 02 13 20 31\n"
    "ConditionLevel7 010 123 232 301\n"
    "ConditionLevel8 003 110 130 203 223 312 332\n"
    "ConditionLevel9 000 222 331\n"
    "ConditionLevel10 000 113 222 331\n"
    "ConditionLevel11 0000 0310 1131 1221 2002 2222 3223 3313\n"
    "ConditionLevel12 0000 0132 1131 2000 2002 2130 2312 3001 3131 3223 3313\n"
    "ConditionLevel13 001 003 021 023 110 130 132 203 221 223 310 330 332\n"
    "ConditionLevel14 0000 1131 2222 3313\n"
    "ConditionLevelPC 002 111\n"
    "ConditionLevelCupBoard 000 113\n"
    "ConditionLevelSpeaker 000 113\n"
    "ConditionLevelDrayer 033 102\n"
    "ConditionLevelFran 010 123\n"
    "ConditionLevelDrobe 000 113\n"
    "ConditionLevelDraw 030 103\n"
    "ConditionLevelClock 030 103\n"
    "ConditionLevelChair 010 123\n"
    "ConditionLevelCompCase 01 12\n"
    "ConditionLevelHospital 00 11\n"
    "ConditionLevelPolice 00 10\n"
    "ConditionLevelBank 00 11\n"
    "ConditionLevelState 000 113\n"
    "ConditionLevelBeauty 00 11\n"
    "ConditionLevelFashion 20 31\n"
    "ConditionLevel15 02 13 20 31\n"
    "ConditionLevel16 000 113 222 331\n"
    "ConditionLevel17 03 10 12 21 23\n"
    "ConditionLevel18 0333 1020 2111 3202\n"
    "ConditionLevel19 01 12 23\n"
    "ConditionLevel20 0201 0203 0211 0213 0221 0323 0333 1100 1200 1202 1210 1212 1220"
    " 1222 1232 1300 1310 1320 1330 2003 2011 2013 2023 2033 2103 2123 2133 2201 2203"
    " 2223 2233 2311 2323 2333 3000 3010 3020 3030 3120 3200 3220\n"
    "ConditionLevel21 0111 0311 1002 1020 1202 1220 2111 2311 2331 3002 3020 3202 3220\n"
    "ConditionLevel22 03 10 21 32\n"
    "ConditionLevel23 03 10 21 32\n"
    "ConditionLevel24 03 10 21 32\n";

std::vector<SolutionRow> buildTable() {
  std::vector<SolutionRow> rows;
  std::string_view rest = kSheet;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    SolutionRow row;
    std::size_t space = line.find(' ');
    row.name = line.substr(0, space);
    while (space != std::string_view::npos) {
      line.remove_prefix(space + 1);
      space = line.find(' ');
      const std::string_view digits = line.substr(0, space);
      row.pieces = static_cast<int>(digits.size());
      YTuple tuple{};
      for (std::size_t i = 0; i < digits.size(); ++i) tuple[i] = (digits[i] - '0') * 90;
      row.tuples.push_back(tuple);
    }
    rows.push_back(std::move(row));
  }
  return rows;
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
