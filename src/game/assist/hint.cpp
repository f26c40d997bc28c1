// The move is the first swipe of a shortest plan from the arrangement on screen, found by the
// same search as the level solver's, and the wallet's own operations take the price.
#include "assist/hint.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "assist/turn_log.h"
#include "host/fields.h"
#include "host/host.h"
#include "rig/level_model.h"
#include "tools/level_rules.h"
#include "wallet/scoreManager.h"

namespace quarterturn::assist {
namespace {

constexpr float kMessageSeconds = 2.5f;
constexpr float kArrowLift = 2.4f;  // towards the camera, so the piece never hides the arrow

// The arrow's mark points up its face; these turn it about the view axis to each swipe.
float arrowRoll(tools::Swipe s) {
  switch (s) {
    case tools::Swipe::Up:
      return 0;
    case tools::Swipe::Left:
      return 90;
    case tools::Swipe::Down:
      return 180;
    case tools::Swipe::Right:
      return 270;
  }
  return 0;
}

}  // namespace

const host::TypeInfo& hint::typeInfo() {
  using T = hint;
  static const host::TypeInfo info{
      "hint",
      {host::operation<T, &T::Hint>("Hint"), host::operation<T, &T::clearMessage>("clearMessage")},
      {host::field("price", &T::price), host::field("arrow", &T::arrow),
       host::field("message", &T::message)},
      host::factory<T>()};
  return info;
}

void hint::onCreate() {
  if (!instance) instance = host::Ref<hint>(*this);
}

void hint::onUpdate() {
  const LevelModel* model = liveModel();
  if (pressed_ > 0 && (!model || !model->turning())) {
    --pressed_;
    Hint();
  }
  if (stage_ == Stage::None) return;
  // A turn of any piece, or the win, ends what the hint showed.
  if (!model || model->changes != changesAtHint_ || !idle()) withdraw();
}

host::Object hint::glowing() const {
  return stage_ == Stage::None ? host::Object() : piece_;
}

std::optional<tools::SolverMove> hint::shown() const {
  if (stage_ == Stage::None) return std::nullopt;
  return move_;
}

void hint::Hint() {
  const LevelModel* model = liveModel();
  if (!model) return;
  // Pressed while a turn runs, it is done once the turns have ended.
  if (model->turning()) {
    ++pressed_;
    return;
  }
  if (!idle()) return;
  if (stage_ == Stage::Glow) return showArrow();
  if (stage_ == Stage::Arrow) return;

  const auto rules = tools::liveRules();
  if (!rules) return;
  const tools::LevelSearch search(*rules);
  const auto plan = search.plan(search.start());
  if (!plan || plan->empty()) return;
  scoreManager* wallet = scoreManager::Instance.get();
  if (!wallet) return;
  if (wallet->Diamond < price) {
    say("A HINT COSTS " + std::to_string(price) + " DIAMONDS");
    return;
  }
  wallet->subDiamond(price);
  wallet->setUiDiamond();
  move_ = plan->front();
  piece_ = model->pieces.at(move_.piece).object;
  changesAtHint_ = model->changes;
  stage_ = Stage::Glow;
  clearMessage();
}

void hint::showArrow() {
  stage_ = Stage::Arrow;
  if (!arrow || !piece_) return;
  // On the line from the camera through the piece, so it sits over the piece on any screen.
  const glm::vec3 at = piece_->position();
  glm::vec3 place{at.x, at.y, at.z - kArrowLift};
  if (const host::Camera* camera = host().scenes().mainCamera()) {
    const host::Ray ray = camera->screenPointToRay(camera->worldToScreenPoint(at));
    place = ray.origin + ray.direction * (glm::length(at - ray.origin) - kArrowLift);
  }
  arrow->setPosition(place);
  arrow->setLocalEulerAngles({0, 0, arrowRoll(move_.swipe)});
  arrow->setActive(true);
}

void hint::withdraw() {
  if (stage_ == Stage::Arrow && arrow && arrow->activeSelf()) arrow->setActive(false);
  stage_ = Stage::None;
  piece_ = {};
}

void hint::say(const std::string& words) {
  auto* text = message ? message.getComponent<host::TextLabel>() : nullptr;
  if (!text) return;
  text->setText(words);
  host().scheduler().callLater(*this, "clearMessage", kMessageSeconds);
}

void hint::clearMessage() {
  if (auto* text = message ? message.getComponent<host::TextLabel>() : nullptr) text->setText("");
}

}  // namespace quarterturn::assist
