// Each check accepts exactly its row: compared, over every arrangement of whole quarter
// turns, against the rows as written in the level design sheet.
#include "check/solution_table.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace quarterturn::check {
namespace {

// Compares the solution table with a second copy of it held as text, then checks angle rounding
// and the wording of the two log lines. Each text row is parsed into a set of Y tuples, and the
// check of the same position in the table is asked about every quarter-turn arrangement, so both
// the accepted and the refused ones are covered. Rows are paired by index, so the text has to
// follow the table's declaration order. Readings are built with both Z angles at 180 unless a test
// passes others, which leaves Y as the only thing that varies.
struct SheetRow {
  const char* name;
  int pieces;
  const char* tuples;
};

// The level design sheet, copied as text; ConditionLevel20 is expanded from its groups.
const SheetRow kSheet[] = {
    {"ConditionLevel1", 2, "(90,270) (180,0) (180,180) (270,90) (270,270)"},
    {"ConditionLevel2", 2, "(0,180) (90,270) (180,0) (270,90)"},
    {"ConditionLevel3", 2, "(90,270) (180,0) (180,180) (270,90) (270,270)"},
    {"ConditionLevel4", 2, "(0,180) (90,270) (180,0) (270,90)"},
    {"ConditionLevel5", 2, "(0,180) (90,270) (180,0) (270,90)"},
    {"ConditionLevel6", 2, "(0,180) (90,270) (180,0) (270,90)"},
    {"ConditionLevel7", 3, "(0,90,0) (90,180,270) (180,270,180) (270,0,90)"},
    {"ConditionLevel8", 3,
     "(0,0,270) (90,90,0) (90,270,0) (180,0,270) (180,180,270) (270,90,180) (270,270,180)"},
    {"ConditionLevel9", 3, "(0,0,0) (180,180,180) (270,270,90)"},
    {"ConditionLevel10", 3, "(0,0,0) (90,90,270) (180,180,180) (270,270,90)"},
    {"ConditionLevel11", 4,
     "(0,0,0,0) (0,270,90,0) (90,90,270,90) (90,180,180,90) (180,0,0,180) (180,180,180,180) "
     "(270,180,180,270) (270,270,90,270)"},
    {"ConditionLevel12", 4,
     "(0,0,0,0) (0,90,270,180) (90,90,270,90) (180,0,0,0) (180,0,0,180) (180,90,270,0) "
     "(180,270,90,180) (270,0,0,90) (270,90,270,90) (270,180,180,270) (270,270,90,270)"},
    {"ConditionLevel13", 3,
     "(0,0,90) (0,0,270) (0,180,90) (0,180,270) (90,90,0) (90,270,0) (90,270,180) (180,0,270) "
     "(180,180,90) (180,180,270) (270,90,0) (270,270,0) (270,270,180)"},
    {"ConditionLevel14", 4, "(0,0,0,0) (90,90,270,90) (180,180,180,180) (270,270,90,270)"},
    {"ConditionLevelPC", 3, "(0,0,180) (90,90,90)"},
    {"ConditionLevelCupBoard", 3, "(0,0,0) (90,90,270)"},
    {"ConditionLevelSpeaker", 3, "(0,0,0) (90,90,270)"},
    {"ConditionLevelDrayer", 3, "(0,270,270) (90,0,180)"},
    {"ConditionLevelFran", 3, "(0,90,0) (90,180,270)"},
    {"ConditionLevelDrobe", 3, "(0,0,0) (90,90,270)"},
    {"ConditionLevelDraw", 3, "(0,270,0) (90,0,270)"},
    {"ConditionLevelClock", 3, "(0,270,0) (90,0,270)"},
    {"ConditionLevelChair", 3, "(0,90,0) (90,180,270)"},
    {"ConditionLevelCompCase", 2, "(0,90) (90,180)"},
    {"ConditionLevelHospital", 2, "(0,0) (90,90)"},
    {"ConditionLevelPolice", 2, "(0,0) (90,0)"},
    {"ConditionLevelBank", 2, "(0,0) (90,90)"},
    {"ConditionLevelState", 3, "(0,0,0) (90,90,270)"},
    {"ConditionLevelBeauty", 2, "(0,0) (90,90)"},
    {"ConditionLevelFashion", 2, "(180,0) (270,90)"},
    {"ConditionLevel15", 2, "(0,180) (90,270) (180,0) (270,90)"},
    {"ConditionLevel16", 3, "(0,0,0) (90,90,270) (180,180,180) (270,270,90)"},
    {"ConditionLevel17", 2, "(0,270) (90,0) (90,180) (180,90) (180,270)"},
    {"ConditionLevel18", 4, "(0,270,270,270) (90,0,180,0) (180,90,90,90) (270,180,0,180)"},
    {"ConditionLevel19", 2, "(0,90) (90,180) (180,270)"},
    {"ConditionLevel20", 4,
     "(0,180,0,90) (0,180,0,270) (0,180,90,90) (0,180,90,270) (0,180,180,90) "
     "(0,270,180,270) (0,270,270,270) (90,90,0,0) "
     "(90,180,0,0) (90,180,0,180) (90,180,90,0) (90,180,90,180) (90,180,180,0) "
     "(90,180,180,180) (90,180,270,180) "
     "(90,270,0,0) (90,270,90,0) (90,270,180,0) (90,270,270,0) "
     "(180,0,0,270) (180,0,90,90) (180,0,90,270) (180,0,180,270) (180,0,270,270) "
     "(180,90,0,270) (180,90,180,270) (180,90,270,270) "
     "(180,180,0,90) (180,180,0,270) (180,180,180,270) (180,180,270,270) "
     "(180,270,90,90) (180,270,180,270) (180,270,270,270) "
     "(270,0,0,0) (270,0,90,0) (270,0,180,0) (270,0,270,0) (270,90,180,0) "
     "(270,180,0,0) (270,180,180,0)"},
    {"ConditionLevel21", 4,
     "(0,90,90,90) (0,270,90,90) (90,0,0,180) (90,0,180,0) (90,180,0,180) (90,180,180,0) "
     "(180,90,90,90) (180,270,90,90) (180,270,270,90) (270,0,0,180) (270,0,180,0) "
     "(270,180,0,180) (270,180,180,0)"},
    {"ConditionLevel22", 2, "(0,270) (90,0) (180,90) (270,180)"},
    {"ConditionLevel23", 2, "(0,270) (90,0) (180,90) (270,180)"},
    {"ConditionLevel24", 2, "(0,270) (90,0) (180,90) (270,180)"},
};

// Takes each parenthesised group as one tuple, so "(90,270) (180,0)" gives two. The set drops
// repeats, which lets its size stand for the number of distinct tuples.
std::set<YTuple> parse(const char* text) {
  std::set<YTuple> out;
  const std::string s(text);
  const std::regex tuple(R"(\(([0-9,]+)\))");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), tuple); it != std::sregex_iterator();
       ++it) {
    // Starts at zeros, so a two-piece group such as (90,270) becomes (90,270,0,0) and equals the
    // arrangement the test builds from zeros. A group may hold no more numbers than YTuple has
    // places, as i is not checked.
    YTuple t{};
    std::size_t i = 0;
    std::stringstream parts((*it)[1].str());
    for (std::string v; std::getline(parts, v, ',');) t[i++] = std::stoi(v);
    out.insert(t);
  }
  return out;
}

// The defaults of 180 meet the Z requirement, so a refusal of such a reading comes from Y.
Reading reading(int pieces, const YTuple& y, int z1 = 180, int z2 = 180) {
  return {pieces, z1, z2, y};
}

TEST(SolutionTable, EveryCheckAcceptsExactlyItsRow) {
  const auto& table = solutionTable();
  // Has to stop the test on a mismatch, because r indexes both tables below.
  ASSERT_EQ(table.size(), std::size(kSheet));
  std::size_t total = 0;
  const int quarters[] = {0, 90, 180, 270};
  for (std::size_t r = 0; r < table.size(); ++r) {
    const SolutionRow& row = table[r];
    const SheetRow& sheet = kSheet[r];
    // A row out of place would be judged by another row's tuples, so the test ends here instead of
    // reporting many false differences.
    ASSERT_EQ(row.name, sheet.name) << "declaration order";
    ASSERT_EQ(row.pieces, sheet.pieces) << row.name;
    const std::set<YTuple> expected = parse(sheet.tuples);
    total += expected.size();
    // A repeated tuple changes nothing in what the row accepts, so only this count can show it.
    EXPECT_EQ(row.tuples.size(), expected.size()) << row.name << " lists a tuple twice";
    // Every arrangement of whole quarters for the pieces the check uses.
    const int count = 1 << (2 * row.pieces);
    // Two bits of code choose the quarter of each piece, the lowest two for the first. Two pieces
    // give 16 codes: code 6 is binary 0110, so the first piece gets index 2 (180) and the second
    // index 1 (90). Four pieces give 256.
    for (int code = 0; code < count; ++code) {
      YTuple y{};
      for (int p = 0; p < row.pieces; ++p)
        y[static_cast<std::size_t>(p)] = quarters[(code >> (2 * p)) & 3];
      const bool want = expected.contains(y);
      EXPECT_EQ(accepts(row, reading(row.pieces, y)), want)
          << row.name << " (" << y[0] << "," << y[1] << "," << y[2] << "," << y[3] << ")";
      // Only accepted arrangements are tried further: a refused one would be refused again
      // whatever Z was, and prove nothing.
      if (want) {
        // The Z requirement, and a 360 that is not 0 or a 450 that is not 90.
        EXPECT_FALSE(accepts(row, reading(row.pieces, y, 0, 180))) << row.name;
        EXPECT_FALSE(accepts(row, reading(row.pieces, y, 180, 360))) << row.name;
        // Changes one piece at a time to an angle that looks the same but is a different number.
        // From (0,180), the first piece gives (360,180), which must be refused; the second has no
        // 0 or 90 to change, so off still equals y and is skipped.
        for (int p = 0; p < row.pieces; ++p) {
          YTuple off = y;
          auto& v = off[static_cast<std::size_t>(p)];
          if (v == 0) v = 360;
          if (v == 90) v = 450;
          if (off != y) {
            EXPECT_FALSE(accepts(row, reading(row.pieces, off))) << row.name;
          }
        }
      }
    }
  }
  // Counted from the text alone, so a group lost from both the sheet and the table still shows
  // here.
  EXPECT_EQ(total, 198u);
}

// Hand-picked readings where the order of the pieces or a likeness between rows matters.
// ConditionLevelPolice takes (90,0) but not (0,90), and (90,90,270) separates ConditionLevel10
// from ConditionLevel9.
TEST(SolutionTable, AsymmetricRowsAsTheLevelsNeedThem) {
  struct Case {
    const char* check;
    YTuple y;
    bool accepted;
  };
  const Case cases[] = {
      {"ConditionLevelPolice", {0, 0}, true},
      {"ConditionLevelPolice", {90, 0}, true},
      {"ConditionLevelPolice", {0, 90}, false},
      {"ConditionLevelPolice", {90, 90}, false},
      {"ConditionLevel1", {180, 0}, true},
      {"ConditionLevel1", {0, 180}, false},
      {"ConditionLevel2", {0, 180}, true},
      {"ConditionLevel2", {180, 0}, true},
      {"ConditionLevel9", {90, 90, 270}, false},
      {"ConditionLevel10", {90, 90, 270}, true},
      {"ConditionLevel11", {0, 0, 0, 0}, true},
      {"ConditionLevel12", {0, 0, 0, 0}, true},
      {"ConditionLevel14", {0, 0, 0, 0}, true},
      {"ConditionLevel18", {0, 0, 0, 0}, false},
      {"ConditionLevel20", {0, 0, 0, 0}, false},
      {"ConditionLevel21", {0, 0, 0, 0}, false},
      {"ConditionLevelPC", {90, 90, 90}, true},
      {"ConditionLevelPC", {90, 90, 270}, false},
      {"ConditionLevelCupBoard", {90, 90, 270}, true},
      {"ConditionLevelFashion", {0, 0}, false},
      {"ConditionLevelFashion", {90, 90}, false},
  };
  for (const auto& c : cases) {
    // An unknown name gives null, so the pointer is tested before it is used.
    const SolutionRow* row = findSolution(c.check);
    ASSERT_NE(row, nullptr) << c.check;
    EXPECT_EQ(accepts(*row, reading(row->pieces, c.y)), c.accepted) << c.check;
  }
  EXPECT_EQ(findSolution("ConditionLevel41"), nullptr);
}

TEST(SolutionTable, RoundingOfReportedAngles) {
  struct Case {
    float reported;
    std::int32_t rounded;
  };
  // Halves go to the even neighbour: 89.5 and 90.5 both give 90, 0.5 gives 0 and 1.5 gives 2. The
  // result is not wrapped into one turn, so 359.6 gives 360, which a row wanting 0 refuses.
  const Case cases[] = {{359.6f, 360}, {-0.4f, 0},   {89.5f, 90}, {90.5f, 90},    {0.5f, 0},
                        {90.51f, 91},  {180.f, 180}, {1.5f, 2},   {269.999f, 270}};
  for (const auto& c : cases) EXPECT_EQ(roundedAngle(c.reported), c.rounded) << c.reported;
  // NaN needs a fixed result of its own, and this one equals no angle in any row.
  EXPECT_EQ(roundedAngle(std::numeric_limits<float>::quiet_NaN()), INT32_MIN);
}

TEST(SolutionTable, LogLines) {
  EXPECT_EQ(zLine({2, 180, 0, {}}), "Cube1Z 180         Cube2Z 0");
  // The number of pieces decides how many angles are printed, so the two 5s must not appear.
  EXPECT_EQ(yLine({2, 180, 180, {90, 270, 5, 5}}), "Cube1Y 90         Cube2Y 270");
  EXPECT_EQ(yLine({3, 180, 180, {90, 270, 360}}),
            "Cube1Y 90         Cube2Y 270           Cube3_Y 360");
  // Angles are printed as they are, with no wrapping: the 360 above and the -1 here come out
  // unchanged. The uneven gaps between the parts belong to the expected text.
  EXPECT_EQ(yLine({4, 180, 180, {0, 0, 0, -1}}),
            "Cube1Y 0         Cube2Y 0           Cube3_Y 0        Cube4_Y -1");
}

}  // namespace
}  // namespace quarterturn::check
