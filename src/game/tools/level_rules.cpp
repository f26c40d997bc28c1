// The check's name is kept even when the table has no such row, so the search can say so.
#include "tools/level_rules.h"

#include <array>

namespace quarterturn::tools {

std::optional<SolverLevel> rulesOf(const LevelModel& model) {
  if (model.checkName.empty()) return std::nullopt;
  std::array<Orientation, kMostPieces> now{};
  if (model.pieces.size() > now.size() ||
      !model.arrangementInto(std::span(now.data(), model.pieces.size())))
    return std::nullopt;
  SolverLevel level;
  level.scene = model.scene;
  level.check = model.checkName;
  level.accepted = model.accepted;
  level.steps = model.steps;
  level.byangle = model.byangle;
  for (std::size_t i = 0; i < model.pieces.size(); ++i)
    level.pieces.push_back({model.pieces[i].name, model.pieces[i].tag, rotationOf(now[i])});
  return level;
}

std::optional<SolverLevel> liveRules() {
  const LevelModel* model = liveModel();
  return model ? rulesOf(*model) : std::nullopt;
}

}  // namespace quarterturn::tools
