// quarterturn-fairness: proves with the game's own renderer that every level is fair to the
// eye: no arrangement its check rejects draws like one it accepts, and no start draws like an
// accepted arrangement.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "check/solution_table.h"
#include "content/game_scenes.h"
#include "daily/daily_entry.h"
#include "daily/daily_level.h"
#include "daily/daily_puzzle.h"
#include "engine/engine.h"
#include "render/png.h"
#include "rig/SwipeDetector.h"
#include "tools/fairness/fairness_rule.h"
#include "tools/fairness/level_looks.h"
#include "tools/fairness/look_classes.h"
#include "tools/fairness/piece_pictures.h"
#include "tools/level_rules.h"
#include "tools/level_solver.h"

namespace {

using namespace quarterturn;

// The figures here are plain text and do not follow the code: the 30, 2 and 40 repeat
// PictureTolerance, and the ranges repeat the checks in parseLevel, parseSize and main. Change
// them together.
constexpr const char* kUsage =
    "usage: quarterturn-fairness [--level N]... [--daily YYYY-MM-DD DAYS] [--size WxH]\n"
    "                            [--shots DIR] [--json] [--margins]\n"
    "\n"
    "For every level (or each --level N, a build index from 1 to 40), draws each piece alone in\n"
    "each orientation a player can swipe it to, with the level's own camera, offscreen with the\n"
    "game's renderer on the plain backdrop (default 720x1280, any --size). Orientations whose\n"
    "pictures draw the same form a class; the level is fair when no arrangement that its check\n"
    "rejects has every piece in the class of an accepted arrangement's piece, and no start (the\n"
    "loaded arrangement, and any the scene turns the pieces to on its own, as the tutorial's\n"
    "demonstrations do) draws like an accepted arrangement. Each orientation is drawn with the\n"
    "piece's cubes centred on its place: a shape that looks the same a cube further along is the\n"
    "same picture, since a player compares shapes, not places on the screen. Only the pieces\n"
    "that the check reads are drawn; one it does not read cannot make a level unfair.\n"
    "\n"
    "Two pictures draw the same when at most 30 pixels of the two, counted in both, find no\n"
    "pixel of the other within 2 pixels of their place whose red, green and blue are each within\n"
    "40 of theirs (of 255). Along edges the smoothing, the rounded bevels and an outline a pixel\n"
    "or two off always find a match; a turned mark or a cube elsewhere in the shape leaves\n"
    "hundreds, and a side face seen nearly edge on with another mark on it about 60. On another\n"
    "screen size the 2 pixels grow with its scale against 720x1280 and the 30 with its area.\n"
    "\n"
    "  --daily YYYY-MM-DD DAYS\n"
    "               judges the day's puzzle of DAYS days from that date instead (1 to 3660), each\n"
    "               as the game lays it out that day; its own check accepts the goal alone\n"
    "  --shots DIR  also writes, per level, one PNG per piece per class (its orientations side\n"
    "               by side) and levelNN.txt naming the orientations of each class\n"
    "  --json       the results as JSON instead of lines\n"
    "  --margins    per level, the most unmatched pixels within a class and the fewest between\n"
    "               two classes, to see how far the rule is from its limit\n"
    "\n"
    "Prints one line per level and 'fair N of M'; exits 0 only when every level asked for is\n"
    "fair, 1 when one is not, 2 on a usage error.\n";

// Each number has to use up all its characters, so 720x1280px is refused. A missing side, as in
// 720x, or one too large for an int leaves its variable at 0, and the lower bound of 16 then
// catches it.
glm::ivec2 parseSize(const std::string& text) {
  const auto x = text.find('x');
  int w = 0, h = 0;
  const char* end = text.data() + text.size();
  if (x == std::string::npos ||
      std::from_chars(text.data(), text.data() + x, w).ptr != text.data() + x ||
      std::from_chars(text.data() + x + 1, end, h).ptr != end || w < 16 || h < 16 || w > 8192 ||
      h > 8192)
    throw std::invalid_argument(
        "--size takes WxH with sides of 16 to 8192 pixels, as in 720x1280, "
        "not '" +
        text + "'");
  return {w, h};
}

int parseLevel(const std::string& text) {
  int n = 0;
  // As in parseSize, trailing characters are refused by the end pointer, and a number that
  // overflows leaves n at 0, which the range test rejects.
  const char* end = text.data() + text.size();
  if (text.empty() || std::from_chars(text.data(), end, n).ptr != end || n < 1 ||
      n > content::kLastLevel)
    throw std::invalid_argument("--level takes a build index from 1 to " +
                                std::to_string(content::kLastLevel) + ", not '" + text + "'");
  return n;
}

struct Options {
  // When this and days are both empty, main fills in every level; with --daily alone it stays
  // empty and only the days are judged.
  std::vector<int> levels;
  std::vector<std::string> days;  // --daily: the dates, in order
  // Sets the offscreen context, the engine's screen and, through its smaller ratio to 720x1280,
  // the tolerance.
  glm::ivec2 size{720, 1280};
  std::string shots;
  bool json = false;
  bool margins = false;
};

// Labels an orientation by its rounded Euler angles, in the form (0,90,0). The printed lines, the
// JSON and the lists beside the shots all use it, so the same orientation reads alike in each.
std::string angles(tools::Orientation o) {
  const glm::vec3 e = tools::eulerOf(o);
  std::ostringstream s;
  s << '(' << check::roundedAngle(e.x) << ',' << check::roundedAngle(e.y) << ','
    << check::roundedAngle(e.z) << ')';
  return s.str();
}

std::string arrangementText(const tools::SolverLevel& level, const fairness::Arrangement& a) {
  std::string text;
  // Stops at the shorter of the two lists. Each entry is an orientation number, matched to its
  // piece by position.
  for (std::size_t p = 0; p < a.size() && p < level.pieces.size(); ++p)
    text += (p ? " " : "") + level.pieces[p].name + angles(static_cast<tools::Orientation>(a[p]));
  return text;
}

// The three vectors run in parallel: entry i of pictures and of classOf belongs to entry i of
// orientations. A piece the check does not read has no pictures, and its classes are all 0.
struct PieceResult {
  std::string name;
  bool read = true;                              // by the level's check
  std::vector<tools::Orientation> orientations;  // reachable, ascending
  std::vector<int> classOf;                      // per entry of orientations
  std::vector<fairness::Picture> pictures;
  // --margins: the most unmatched pixels within a class and the fewest between two, and the
  // orientations (entries of `orientations`) where each was found.
  std::size_t widestSame = 0, closestDifferent = 0;
  // Two equal entries mean that no pair was recorded; printLevel relies on this to tell a piece
  // without alike pictures from one whose alike pictures differ by 0 pixels.
  std::pair<std::size_t, std::size_t> widestPair{0, 0}, closestPair{0, 0};
};

// Look at error before the verdict: a verdict that was never filled in holds only zeros, and
// fair() answers true for it.
struct LevelResult {
  int index = 0;
  std::string date;  // the day's puzzle's, else empty
  tools::SolverLevel level;
  std::vector<PieceResult> pieces;
  std::vector<fairness::Arrangement> starts;  // the loaded one first
  fairness::FairnessVerdict verdict;
  std::string error;
};

// The margins of one piece's grouping: how far the alike were from the limit, and how far
// the nearest two classes were beyond it.
void measureMargins(PieceResult& piece, const fairness::PictureTolerance& tolerance) {
  // Counting ends here, so a margin of 100000 means at least that many. It is also what
  // closestDifferent keeps when the piece has a single class.
  constexpr std::size_t kCap = 100000;
  std::vector<std::size_t> first;
  // Classes are numbered in the order of their first items, so an item whose number equals the
  // count of leads found so far opens a new class: classes 0, 1, 0, 2 give the leads 0, 1 and 3.
  for (std::size_t i = 0; i < piece.classOf.size(); ++i)
    if (static_cast<std::size_t>(piece.classOf[i]) == first.size()) first.push_back(i);
  piece.closestDifferent = kCap;
  for (std::size_t i = 0; i < piece.classOf.size(); ++i) {
    const std::size_t lead = first[static_cast<std::size_t>(piece.classOf[i])];
    if (lead == i) continue;
    // Members are measured against their lead alone. A member that came in through a merge was
    // never alike to that lead directly, so this count can exceed the allowance.
    const std::size_t n =
        fairness::unmatchedPixels(piece.pictures[lead], piece.pictures[i], tolerance, kCap);
    // A tie replaces the earlier pair on purpose: a count of 0 equals the start value, and
    // skipping it would leave an identical pair unrecorded.
    if (n < piece.widestSame) continue;
    piece.widestSame = n;
    piece.widestPair = {lead, i};
  }
  // Two leads are a pair that groupAlike tested and found different, so these counts lie above the
  // allowance, and the smallest shows how close the piece came to losing a class.
  for (std::size_t a = 0; a < first.size(); ++a)
    for (std::size_t b = a + 1; b < first.size(); ++b) {
      const std::size_t n = fairness::unmatchedPixels(piece.pictures[first[a]],
                                                      piece.pictures[first[b]], tolerance, kCap);
      if (n >= piece.closestDifferent) continue;
      piece.closestDifferent = n;
      piece.closestPair = {first[a], first[b]};
    }
}

// The pictures of one piece and their classes. The day's puzzles draw the same design in the
// same place day after day; it is drawn once.
struct DrawnPiece {
  // Entry i stands for the i-th reachable orientation, as in PieceResult, so a copy fits only a
  // piece with the same orientation list.
  std::vector<fairness::Picture> pictures;
  std::vector<int> classOf;
  std::size_t widestSame = 0, closestDifferent = 0;
  std::pair<std::size_t, std::size_t> widestPair{0, 0}, closestPair{0, 0};
};
using DrawnCache = std::map<std::tuple<std::size_t, std::size_t, int>, DrawnPiece>;

// Loads one scene and lets it run to collect its starts, then for each piece finds the reachable
// orientations, draws them and groups the pictures. The classes, the solver's test and the starts
// go to judgeFairness at the end. An early return carries an error and an unfilled verdict;
// exceptions are left to main.
LevelResult judgeLevel(engine::Engine& e, content::GameContent& content, int index,
                       const std::string& date, fairness::PiecePictures& pictures,
                       const Options& options, DrawnCache& drawn) {
  LevelResult result;
  result.index = index;
  result.date = date;
  // The date has to be set before the load, because the scene lays out its puzzle for the day the
  // clock gives it.
  if (!date.empty()) e.gameClock().fixToday(date);
  if (!e.loadNow(index)) {
    result.error = "the scene did not load";
    return result;
  }
  const auto level = tools::liveRules();
  // A level can be judged in one of two ways: by a row of the solution table found under its
  // check's name, or by accepted arrangements it carries itself. With neither there is nothing to
  // compare against.
  const check::SolutionRow* row = level ? check::findSolution(level->check) : nullptr;
  const bool own = level && !level->accepted.empty();
  if (!level || (!row && !own)) {
    result.error = "no playable level";
    return result;
  }
  // The day's designs, by piece: a piece is drawn once per design and place.
  const daily::dailyPuzzle* puzzle = own ? e.scenes().findComponent<daily::dailyPuzzle>() : nullptr;
  result.level = *level;
  const tools::LevelSearch search(*level);
  // The size of one swipe, in quarter turns, decides which orientations can be reached at all:
  // half turns alone would leave some out.
  const int quarters = tools::quartersPerMove(level->steps, level->byangle);
  const std::vector<fairness::Pieces> starts = fairness::startsOf(e, *level);
  // Collecting the starts runs real frames, and the scene may load another in them. The test comes
  // before liveModel is read below, since its pieces would then no longer be those of level.
  if (e.activeBuildIndex() != index) {
    result.error = "the scene moved on to another while it ran on its own";
    return result;
  }

  // Used by position: objects[p] must be the rig piece of level->pieces[p]. The reference is held
  // through the whole loop, in which no frame is run.
  const std::vector<ModelPiece>& objects = liveModel()->pieces;
  // The smaller ratio counts, so 1440x1280 has scale 1 and keeps the plain rule, while 1440x2560
  // has scale 2, a shift of 4 and an allowance of 120.
  const double scale = std::min(options.size.x / 720.0, options.size.y / 1280.0);
  const auto tolerance = fairness::PictureTolerance::forScale(scale);
  std::vector<fairness::PieceClasses> classes;
  for (std::size_t p = 0; p < level->pieces.size(); ++p) {
    PieceResult piece;
    piece.name = level->pieces[p].name;
    // Every start counts as a place to swipe from, so a piece that the scene itself turns may
    // reach more than it could from its loaded orientation.
    std::vector<tools::Orientation> from;
    for (const auto& s : starts) from.push_back(s[p]);
    piece.orientations = fairness::reachableFrom(level->pieces[p], quarters, from);
    // A piece the check does not read cannot tell accepted from rejected, however it looks.
    piece.read = own || static_cast<int>(p) < row->pieces;
    // Only a piece that reaches every orientation is shared between days. Its list is then
    // complete and in ascending order, so the stored pictures and classes line up with it entry by
    // entry.
    const bool cached =
        puzzle && puzzle->level() && piece.orientations.size() == tools::kOrientations;
    // The number of pieces and the place are part of the key along with the design. Screen size,
    // tolerance and --margins are not, as they stay the same for the whole run. The -1 is never
    // looked up or stored.
    const auto key = std::make_tuple(level->pieces.size(), p,
                                     cached ? puzzle->level()->pieces.at(p).design : -1);
    if (piece.read && cached && drawn.count(key)) {
      const DrawnPiece& d = drawn.at(key);
      piece.pictures = d.pictures;
      piece.classOf = d.classOf;
      piece.widestSame = d.widestSame;
      piece.closestDifferent = d.closestDifferent;
      piece.widestPair = d.widestPair;
      piece.closestPair = d.closestPair;
    } else if (piece.read) {
      piece.pictures =
          fairness::picturesOf(e, content.extras, objects[p].object, piece.orientations, pictures);
      // picturesOf returns nothing for a piece without a node; going on would leave orientations
      // with no class.
      if (piece.pictures.size() != piece.orientations.size()) {
        result.error = piece.name + " could not be drawn";
        return result;
      }
      piece.classOf =
          fairness::groupAlike(piece.pictures.size(), [&](std::size_t a, std::size_t b) {
            return fairness::drawSame(piece.pictures[a], piece.pictures[b], tolerance);
          });
      if (options.margins) measureMargins(piece, tolerance);
      // Stored after the margins are measured, so a later day gets them with the pictures, and
      // before piece is moved away below.
      if (cached)
        drawn[key] = {piece.pictures,         piece.classOf,    piece.widestSame,
                      piece.closestDifferent, piece.widestPair, piece.closestPair};
    } else {
      // One class for all orientations says that turning this piece changes nothing to be told
      // apart, which matches a check that ignores it.
      piece.classOf.assign(piece.orientations.size(), 0);
    }
    fairness::PieceClasses c;
    // Turns positions in the reachable list into orientation numbers: orientations 0 and 5 with
    // classes 0 and 1 set entries 0 and 5, and the others keep -1 as unreachable.
    c.classOf.assign(tools::kOrientations, -1);
    for (std::size_t i = 0; i < piece.orientations.size(); ++i)
      c.classOf[piece.orientations[i]] = piece.classOf[i];
    classes.push_back(std::move(c));
    result.pieces.push_back(std::move(piece));
  }

  for (const auto& s : starts) result.starts.emplace_back(s.begin(), s.end());
  // One buffer serves every call of the test below, which avoids an allocation per arrangement;
  // three pieces with 24 orientations each already make 13824 of them.
  std::vector<tools::Orientation> asked(level->pieces.size());
  result.verdict = fairness::judgeFairness(
      classes,
      [&](std::span<const int> a) {
        for (std::size_t p = 0; p < a.size(); ++p) asked[p] = static_cast<tools::Orientation>(a[p]);
        return search.solved(asked);
      },
      result.starts);
  return result;
}

// Writes the result for reading: one line with the counts and the classes per piece, then an
// indented line for each example found and, if asked for, the margins.
void printLevel(const LevelResult& r, const Options& options) {
  if (r.date.empty())
    std::cout << "level " << r.index;
  else
    std::cout << "day " << r.date;
  // After an error the remaining fields may be empty or half filled, so nothing beyond the message
  // is printed.
  if (!r.error.empty()) {
    std::cout << ": " << r.error << '\n';
    return;
  }
  const auto& v = r.verdict;
  std::cout << ' ' << r.level.scene << ' ' << r.level.check << ": "
            << (v.fair() ? "fair" : "unfair") << ": " << v.rejectedLookAccepted << " of "
            << v.arrangements << " arrangements rejected but drawn like accepted (" << v.accepted
            << " accepted), " << v.startsLookAccepted << " of " << v.starts
            << (v.starts == 1 ? " start" : " starts") << " drawn like accepted; classes";
  for (std::size_t p = 0; p < r.pieces.size(); ++p) {
    const auto& piece = r.pieces[p];
    std::cout << (p ? ", " : " ") << piece.name << ' ';
    if (piece.read)
      std::cout << fairness::classCount(piece.classOf) << " of " << piece.orientations.size();
    else
      std::cout << "not read by the check";
  }
  std::cout << '\n';
  if (v.rejectedExample)
    std::cout << "  e.g. rejected " << arrangementText(r.level, v.rejectedExample->shown)
              << " draws like accepted " << arrangementText(r.level, v.rejectedExample->accepted)
              << '\n';
  if (v.startExample)
    std::cout << "  e.g. start " << arrangementText(r.level, v.startExample->shown)
              << " draws like accepted " << arrangementText(r.level, v.startExample->accepted)
              << '\n';
  if (options.margins) {
    const PieceResult* same = nullptr;
    const PieceResult* different = nullptr;
    // Tests the pair and not the count, because a count of 0 can also come from two identical
    // pictures.
    const auto hasAlike = [](const PieceResult& p) {
      return p.widestPair.first != p.widestPair.second;
    };
    for (const auto& piece : r.pieces) {
      if (!piece.read) continue;
      // The first piece read serves as a stand-by. One with alike pictures replaces one without,
      // and among those the larger count wins: the level's margin is that of its worst piece.
      if (!same || (hasAlike(piece) && (!hasAlike(*same) || piece.widestSame > same->widestSame)))
        same = &piece;
      if (!different || piece.closestDifferent < different->closestDifferent) different = &piece;
    }
    const auto pair = [](const PieceResult& p, std::pair<std::size_t, std::size_t> at) {
      return p.name + angles(p.orientations[at.first]) + " and " +
             angles(p.orientations[at.second]);
    };
    // Both pointers are still null when the check reads none of the pieces, and the margins line
    // is then left out.
    if (same && different) {
      std::cout << "  margins: ";
      if (!hasAlike(*same))
        std::cout << "no two pictures alike";
      else
        std::cout << "alike pictures at most " << same->widestSame << " unmatched pixels ("
                  << pair(*same, same->widestPair) << ")";
      std::cout << ", different ones at least " << different->closestDifferent << " ("
                << pair(*different, different->closestPair) << ")\n";
    }
  }
}

// Gives the same findings as printLevel, with every start and the members of each class written
// out. The margins are not included.
nlohmann::json levelJson(const LevelResult& r) {
  nlohmann::json j{{"buildIndex", r.index}};
  if (!r.date.empty()) j["date"] = r.date;
  if (!r.error.empty()) {
    j["error"] = r.error;
    // Set outright, since the unfilled verdict would report the level as fair.
    j["fair"] = false;
    return j;
  }
  const auto& v = r.verdict;
  const auto arrangement = [&](const fairness::Arrangement& a) {
    return arrangementText(r.level, a);
  };
  j["scene"] = r.level.scene;
  j["check"] = r.level.check;
  j["fair"] = v.fair();
  j["arrangements"] = v.arrangements;
  j["accepted"] = v.accepted;
  j["drawnLikeAccepted"] = v.lookAccepted;
  j["rejectedDrawnLikeAccepted"] = v.rejectedLookAccepted;
  j["starts"] = v.starts;
  j["startsDrawnLikeAccepted"] = v.startsLookAccepted;
  nlohmann::json starts = nlohmann::json::array();
  for (const auto& a : r.starts) starts.push_back(arrangement(a));
  j["startArrangements"] = starts;
  if (v.rejectedExample)
    j["rejectedExample"] = {{"shown", arrangement(v.rejectedExample->shown)},
                            {"accepted", arrangement(v.rejectedExample->accepted)}};
  if (v.startExample)
    j["startExample"] = {{"shown", arrangement(v.startExample->shown)},
                         {"accepted", arrangement(v.startExample->accepted)}};
  nlohmann::json pieces = nlohmann::json::array();
  for (const auto& piece : r.pieces) {
    nlohmann::json classes = nlohmann::json::array();
    // A piece the check does not read appears as a single class holding all its orientations;
    // readByCheck tells it from a piece whose pictures really are all alike.
    for (int c = 0; c < fairness::classCount(piece.classOf); ++c) {
      nlohmann::json members = nlohmann::json::array();
      for (std::size_t i = 0; i < piece.orientations.size(); ++i)
        if (piece.classOf[i] == c) members.push_back(angles(piece.orientations[i]));
      classes.push_back(members);
    }
    pieces.push_back({{"name", piece.name},
                      {"readByCheck", piece.read},
                      {"orientations", piece.orientations.size()},
                      {"classes", classes}});
  }
  j["pieces"] = pieces;
  return j;
}

// One PNG per piece per class, its orientations side by side, and a list of what is in each.
bool writeShots(const LevelResult& r, const std::string& dir, std::string& error) {
  namespace fs = std::filesystem;
  // With an error code the call reports failure without throwing, and a directory that already
  // exists is no failure.
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    error = dir + ": " + ec.message();
    return false;
  }
  char stem[32];
  if (r.date.empty())
    std::snprintf(stem, sizeof stem, "level%02d", r.index);
  else
    std::snprintf(stem, sizeof stem, "day%s", r.date.c_str());
  // Opening is not tested here: a stream that failed ignores what is written to it and stays
  // failed, so the single test after the loop covers this too.
  std::ofstream list(fs::path(dir) / (std::string(stem) + ".txt"));
  constexpr int kGap = 4;
  for (const auto& piece : r.pieces) {
    if (!piece.read || piece.pictures.empty()) continue;
    // picturesOf cuts all pictures of a piece to the same rectangle, so the first one's size holds
    // for the rest, and the row copies below depend on that.
    const int w = piece.pictures.front().width, h = piece.pictures.front().height;
    for (int c = 0; c < fairness::classCount(piece.classOf); ++c) {
      std::vector<std::size_t> members;
      for (std::size_t i = 0; i < piece.classOf.size(); ++i)
        if (piece.classOf[i] == c) members.push_back(i);
      const int count = static_cast<int>(members.size());
      // Gaps lie only between pictures: three of width 100 need 3 x 100 + 2 x 4 = 308 pixels.
      const glm::ivec2 size(count * w + (count - 1) * kGap, h);
      std::vector<std::uint8_t> strip(
          static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4, 0);
      // The strip starts as zeros, and raising every alpha byte makes the gaps opaque black.
      for (std::size_t k = 0; k < strip.size(); k += 4) strip[k + 3] = 255;
      // Classes count from 1 in the list and in the file names, so the two agree, though they are
      // numbered from 0 inside.
      list << piece.name << " class " << c + 1 << ':';
      for (int m = 0; m < count; ++m) {
        const auto& picture = piece.pictures[members[static_cast<std::size_t>(m)]];
        list << ' ' << angles(piece.orientations[members[static_cast<std::size_t>(m)]]);
        // Pictures are copied row by row because the strip's rows are longer. With width 100, the
        // second picture begins at pixel 104 of each row; the factor 4 turns pixels into bytes.
        for (int y = 0; y < h; ++y)
          std::copy_n(
              picture.rgba.begin() + static_cast<std::ptrdiff_t>(y) * w * 4, w * 4,
              strip.begin() + (static_cast<std::ptrdiff_t>(y) * size.x + m * (w + kGap)) * 4);
      }
      list << '\n';
      char name[96];
      std::snprintf(name, sizeof name, "%s-%s-class%02d.png", stem, piece.name.c_str(), c + 1);
      if (!render::writePng((fs::path(dir) / name).string(), size, strip, error)) return false;
    }
  }
  if (!list) {
    error = (fs::path(dir) / (std::string(stem) + ".txt")).string() + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace

// Reads the options, sets up one renderer and one engine for the whole run, then judges the jobs
// one after another and reports each. Bad options end with 2; a failed setup, a shot that cannot
// be written or any job that is not fair ends with 1.
int main(int argc, char** argv) {
  Options options;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      // Moves i past the value it returns, so the loop does not take that value for an option.
      const auto value = [&]() -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
        return argv[++i];
      };
      if (arg == "--help" || arg == "-h") {
        std::cout << kUsage;
        return 0;
      } else if (arg == "--level") {
        options.levels.push_back(parseLevel(value()));
      } else if (arg == "--daily") {
        // Two separate statements fix the order in which the arguments are taken: the date first,
        // then the count.
        const std::string from = value();
        const std::string count = value();
        const auto first = daily::parseDate(from);
        int days = 0;
        const char* end = count.data() + count.size();
        if (!first)
          throw std::invalid_argument("--daily takes a date as YYYY-MM-DD, not '" + from + "'");
        if (std::from_chars(count.data(), end, days).ptr != end || days < 1 || days > 3660)
          throw std::invalid_argument("--daily takes 1 to 3660 days, not '" + count + "'");
        // The count includes the given date itself: 3 days are the offsets 0, 1 and 2.
        for (int d = 0; d < days; ++d)
          options.days.push_back(daily::formatDate(daily::dateAfter(*first, d)));
      } else if (arg == "--size") {
        options.size = parseSize(value());
      } else if (arg == "--shots") {
        options.shots = value();
      } else if (arg == "--json") {
        options.json = true;
      } else if (arg == "--margins") {
        options.margins = true;
      } else {
        throw std::invalid_argument("unknown option '" + arg + "'");
      }
    }
  } catch (const std::invalid_argument& ex) {
    std::cerr << "quarterturn-fairness: " << ex.what() << '\n' << kUsage;
    return 2;
  }
  if (options.levels.empty() && options.days.empty())
    for (int i = 1; i <= content::kLastLevel; ++i) options.levels.push_back(i);

  const auto began = std::chrono::steady_clock::now();
  std::string error;
  auto pictures = fairness::PiecePictures::create(options.size, error);
  if (!pictures) {
    std::cerr << "quarterturn-fairness: no offscreen GL ES 3 context: " << error << '\n';
    return 1;
  }
  // Declared ahead of the engine, so it is destroyed after it; addGameScenes is handed both.
  content::GameContent content;
  engine::EngineConfig config;
  // Must equal the size given to PiecePictures::create, as draw returns an empty picture for a
  // frame of any other size.
  config.screenSize = glm::vec2(options.size);
  engine::Engine e(std::move(config));
  e.logSink().setKeepLines(false);
  std::string loadErrors;
  // Collects the engine's own messages for the current job; they are shown only if that job ends
  // in an error, which keeps good runs quiet.
  e.logSink().setListener([&](std::string_view line) {
    if (line.starts_with("ENGINE:")) loadErrors += std::string(line) + '\n';
  });
  try {
    content::addGameScenes(e, content);
  } catch (const std::exception& ex) {
    std::cerr << ex.what() << '\n';
    return 1;
  }

  // The levels asked for, then the days.
  std::vector<std::pair<int, std::string>> jobs;
  // An empty date marks a plain level. These jobs come before the days, so no level is judged
  // after the clock has been set to a particular date.
  for (const int index : options.levels) jobs.emplace_back(index, "");
  if (!options.days.empty()) {
    const auto& scenes = e.sceneList();
    const auto entry = std::find_if(scenes.begin(), scenes.end(),
                                    [](const auto& s) { return s.name == daily::kDailyScene; });
    if (entry == scenes.end()) {
      std::cerr << "quarterturn-fairness: the scene list has no day's puzzle\n";
      return 1;
    }
    // All the days share one scene and differ only in their date.
    for (const auto& day : options.days) jobs.emplace_back(entry->buildIndex, day);
  }
  int fair = 0;
  // Lives across jobs, which is what lets a design drawn for one day be reused on the next.
  DrawnCache drawn;
  nlohmann::json report = nlohmann::json::array();
  for (const auto& [index, date] : jobs) {
    loadErrors.clear();
    LevelResult r;
    try {
      r = judgeLevel(e, content, index, date, *pictures, options, drawn);
    } catch (const std::exception& ex) {
      // The assignment never took place, so r is still blank and needs its index and date again to
      // be named in the report. The other jobs go on.
      r.index = index;
      r.date = date;
      r.error = ex.what();
    }
    if (!r.error.empty()) std::cerr << loadErrors;
    const bool good = r.error.empty() && r.verdict.fair();
    fair += good ? 1 : 0;
    if (options.json)
      report.push_back(levelJson(r));
    else
      printLevel(r, options);
    // Only a level judged without error has complete pictures to write. A failed write ends the
    // run at once, before any summary, and with --json before the report is printed.
    if (!options.shots.empty() && r.error.empty() && !writeShots(r, options.shots, error)) {
      std::cerr << "quarterturn-fairness: " << error << '\n';
      return 1;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  if (options.json) {
    // The report is printed in one go after the last job, so that standard output holds a single
    // JSON document.
    std::cout << nlohmann::json{{"levels", report}, {"fair", fair}, {"judged", jobs.size()}}.dump(1)
              << '\n';
  } else {
    std::cout << "fair " << fair << " of " << jobs.size() << '\n';
  }
  // The time goes to standard error and so stays out of the JSON.
  std::fprintf(stderr, "quarterturn-fairness: %.1f s\n", seconds);
  return fair == static_cast<int>(jobs.size()) ? 0 : 1;
}
