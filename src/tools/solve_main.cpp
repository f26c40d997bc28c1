// quarterturn-solve: proves every level winnable and not solved at its start, with its par and
// the largest par any arrangement of its pieces could have; or the day's level.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "check/solution_table.h"
#include "content/game_scenes.h"
#include "daily/daily_entry.h"
#include "daily/daily_level.h"
#include "daily/daily_puzzle.h"
#include "engine/engine.h"
#include "rig/moves.h"
#include "tools/level_rules.h"
#include "tools/level_solver.h"

namespace {

using namespace quarterturn;

// Rounds with the function the solver uses for its own readings, so the printed angles are the
// integers a check compares.
std::string angles(const glm::vec3& e) {
  std::ostringstream s;
  s << '(' << check::roundedAngle(e.x) << ',' << check::roundedAngle(e.y) << ','
    << check::roundedAngle(e.z) << ')';
  return s.str();
}

nlohmann::json tableJson() {
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& row : check::solutionTable()) {
    nlohmann::json tuples = nlohmann::json::array();
    // Only the first row.pieces numbers of a tuple are written, so a two-piece check yields pairs.
    for (const auto& t : row.tuples)
      tuples.push_back(std::vector<int>(t.begin(), t.begin() + row.pieces));
    rows.push_back({{"check", row.name}, {"pieces", row.pieces}, {"tuples", tuples}});
  }
  return rows;
}

nlohmann::json movesJson() {
  nlohmann::json moves = nlohmann::json::array();
  // The casts drop any fraction, so an axis survives intact only if its components are whole
  // numbers.
  for (const MoveRule& m : kMoves)
    moves.push_back(
        {{"swipe", m.name},
         {"axis",
          {static_cast<int>(m.axis.x), static_cast<int>(m.axis.y), static_cast<int>(m.axis.z)}},
         {"vertical", m.vertical}});
  return {{"moves", moves}, {"sidewaysOnlyTag", kSidewaysOnlyTag}};
}

// The day's puzzle as the game lays it out that day, from the designs its scene holds: its par
// and a shortest plan, proven again by the search over the live level.
int solveDay(engine::Engine& e, const std::string& date, const std::string& loadErrors) {
  // The date must be fixed before the scene loads, because the puzzle is read straight after
  // loadNow and has to be the one for that day.
  e.gameClock().fixToday(date);
  const auto& scenes = e.sceneList();
  const auto entry = std::find_if(scenes.begin(), scenes.end(),
                                  [](const auto& s) { return s.name == daily::kDailyScene; });
  // The end test comes first, so a list without the daily scene never dereferences entry; it ends
  // in the "no day's puzzle" message instead.
  const bool loaded = entry != scenes.end() && e.loadNow(entry->buildIndex);
  const auto* puzzle = loaded ? e.scenes().findComponent<daily::dailyPuzzle>() : nullptr;
  const auto rules = tools::liveRules();
  if (!puzzle || !puzzle->level() || !rules) {
    std::cerr << "quarterturn-solve --daily " << date << ": no day's puzzle\n" << loadErrors;
    return 1;
  }
  const daily::DailyLevel& day = *puzzle->level();
  const tools::LevelSearch search(*rules);
  // par() gives an optional, and an empty one equals no number, so a search that finds no solution
  // fails here too and is printed as -1.
  if (search.par(search.start()) != day.par()) {
    std::cerr << "quarterturn-solve --daily " << date << ": the search finds par "
              << search.par(search.start()).value_or(-1) << ", the day was made with " << day.par()
              << '\n';
    return 1;
  }
  std::cout << daily::describe(day) << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dailyDate;
  bool json = false;
  // Arguments act in order: --table and --moves print and return at once, before any scene is
  // loaded, and whatever follows them is not looked at.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--json") {
      json = true;
    } else if (arg == "--table") {
      // The accepted arrangements of every check, for the level generator.
      std::cout << tableJson().dump(1) << '\n';
      return 0;
    } else if (arg == "--moves") {
      // How each swipe turns a piece, for the level generator.
      std::cout << movesJson().dump(1) << '\n';
      return 0;
    } else if (arg == "--daily") {
      // The bound is tested before argv[i + 1] is read, so a trailing --daily without a date gets
      // the same error as a malformed one.
      const auto date = i + 1 < argc ? daily::parseDate(argv[i + 1]) : std::nullopt;
      if (!date) {
        std::fprintf(stderr, "quarterturn-solve --daily: '%s' is not a date as YYYY-MM-DD\n",
                     i + 1 < argc ? argv[i + 1] : "");
        return 2;
      }
      // A non-empty dailyDate is also the flag that selects the day's run below. The extra ++i
      // steps over the date, which would otherwise be taken for an unknown option.
      dailyDate = daily::formatDate(*date);
      ++i;
    } else {
      std::fprintf(stderr,
                   "usage: quarterturn-solve [--json] [--table] [--moves] [--daily YYYY-MM-DD]\n");
      return 2;
    }
  }

  content::GameContent content;
  engine::Engine e;
  e.logSink().setKeepLines(false);
  std::string loadErrors;
  // Keeps only the lines marked "ENGINE:", to be printed after the message when a level or the
  // day's puzzle fails to load.
  e.logSink().setListener([&](std::string_view line) {
    if (line.starts_with("ENGINE:")) loadErrors += std::string(line) + '\n';
  });
  try {
    content::addGameScenes(e, content);
  } catch (const std::exception& ex) {
    std::cerr << ex.what() << '\n';
    return 1;
  }

  // The day's run replaces the pass over the levels, so --json has no effect on it.
  if (!dailyDate.empty()) return solveDay(e, dailyDate, loadErrors);

  bool allGood = true;
  nlohmann::json report = nlohmann::json::array();
  for (int index = 1; index <= content::kLastLevel; ++index) {
    // Cleared for each level, so a failure shows only the lines logged by its own load.
    loadErrors.clear();
    const bool loaded = e.loadNow(index);
    const auto level = loaded ? tools::liveRules() : std::nullopt;
    if (!level) {
      std::cerr << "build index " << index << ": no playable level\n" << loadErrors;
      // A failed level is skipped, not fatal: the loop goes on to name every bad level in one run,
      // and allGood carries the failure to the exit code. The level gets no report entry.
      allGood = false;
      continue;
    }
    tools::SolverResult r;
    int farthest = 0;
    // solveLevel throws for an unknown check, or for fewer pieces than the check reads or more
    // than the search handles; that fails this level alone.
    try {
      r = tools::solveLevel(*level);
      farthest = tools::LevelSearch(*level).farthest();
    } catch (const std::exception& ex) {
      std::cerr << ex.what() << '\n';
      allGood = false;
      continue;
    }
    // Both tests are needed: a level solved at its start still carries a plan, an empty one.
    const bool good = r.plan && !r.solvedAtStart;
    allGood = allGood && good;

    nlohmann::json entry{{"buildIndex", index},
                         {"scene", level->scene},
                         {"check", level->check},
                         {"reachable", r.reachable},
                         {"solvedAtStart", r.solvedAtStart}};
    nlohmann::json pieces = nlohmann::json::array();
    // startEuler holds one entry per piece in the same order, so p indexes both.
    for (std::size_t p = 0; p < level->pieces.size(); ++p)
      pieces.push_back({{"name", level->pieces[p].name},
                        {"tag", level->pieces[p].tag},
                        {"start", angles(r.startEuler[p])}});
    entry["pieces"] = pieces;
    // A level solved at its start gets par 0 and an empty plan; an unwinnable one gets a null par
    // and neither "farthest" nor "plan".
    if (r.plan) {
      entry["par"] = r.plan->size();
      entry["farthest"] = farthest;
      nlohmann::json plan = nlohmann::json::array();
      for (const auto& m : *r.plan)
        plan.push_back(level->pieces[m.piece].name + " " + tools::swipeName(m.swipe));
      entry["plan"] = plan;
    } else {
      entry["par"] = nullptr;
    }
    report.push_back(entry);

    // With --json the text lines are held back, leaving standard output a single JSON document;
    // errors go to standard error either way.
    if (!json) {
      std::cout << index << ' ' << level->scene << ' ' << level->check << ": pieces";
      for (std::size_t p = 0; p < level->pieces.size(); ++p)
        std::cout << ' ' << level->pieces[p].name << angles(r.startEuler[p]);
      // Tested before the plan, since the empty plan of a solved level would otherwise print as
      // par 0.
      if (r.solvedAtStart) {
        std::cout << "; SOLVED AT START";
      } else if (!r.plan) {
        std::cout << "; UNWINNABLE";
      } else {
        std::cout << "; par " << r.plan->size() << " (farthest " << farthest << "); plan";
        for (const auto& m : *r.plan)
          std::cout << ' ' << level->pieces[m.piece].name << ':' << tools::swipeName(m.swipe);
      }
      std::cout << "; reachable " << r.reachable << '\n';
    }
  }
  if (json) std::cout << report.dump(1) << '\n';
  // Exit codes: 0 when every level loads, can be won and starts unsolved, 1 when some level fails,
  // 2 for bad arguments.
  return allGood ? 0 : 1;
}
