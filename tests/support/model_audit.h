// Holds the level model to the transforms at the end of every turn: every piece that no turn
// moves must stand where the model says. Each disagreement is kept as a line naming the piece,
// its turn and the frame.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "rig/level_model.h"

namespace quarterturn::testing {

class ModelAudit final : public TurnWitness {
 public:
  explicit ModelAudit(const engine::Engine& engine) : engine_(engine) {
    previous_ = TurnWitness::current;
    TurnWitness::current = this;
  }
  ~ModelAudit() override { TurnWitness::current = previous_; }
  ModelAudit(const ModelAudit&) = delete;
  ModelAudit& operator=(const ModelAudit&) = delete;

  void turnEnded(const LevelModel& model, std::size_t turned) override {
    ++turns_;
    for (std::size_t i = 0; i < model.pieces.size(); ++i) {
      const ModelPiece& p = model.pieces[i];
      if (p.turning > 0 || !p.object) continue;
      const glm::vec3 reads = p.object->localEulerAngles();
      const auto stands = orientationOfEuler(reads);
      if (stands == p.at) continue;
      std::ostringstream line;
      line << model.scene << " frame " << engine_.frame() << ", after turn "
           << model.pieces[turned].turns << " of " << model.pieces[turned].name << ": " << p.name
           << " reads " << reads.x << ' ' << reads.y << ' ' << reads.z << ", the model has it ";
      if (p.at) {
        const glm::vec3 e = eulerOf(*p.at);
        line << "at " << e.x << ' ' << e.y << ' ' << e.z;
      } else {
        line << "off the grid";
      }
      faults_.push_back(line.str());
    }
  }

  const std::vector<std::string>& faults() const { return faults_; }
  int turns() const { return turns_; }

 private:
  const engine::Engine& engine_;
  TurnWitness* previous_ = nullptr;
  std::vector<std::string> faults_;
  int turns_ = 0;
};

}  // namespace quarterturn::testing
