// The pieces are turned by setting their orientation between pictures, with no frame run in
// between: nothing the game does in a frame (feedback that a piece is right, a hint) can
// change a picture.
#include "tools/fairness/level_looks.h"

#include <algorithm>

#include "engine/inspect.h"
#include "rig/level_model.h"
#include "view/frame_view_builder.h"

namespace quarterturn::fairness {
namespace {

std::vector<host::Object> rigPieces() {
  std::vector<host::Object> pieces;
  if (const LevelModel* model = liveModel())
    for (const ModelPiece& p : model->pieces)
      if (p.object) pieces.push_back(p.object);
  return pieces;
}

std::optional<Pieces> standing(const std::vector<host::Object>& pieces) {
  Pieces now;
  for (const host::Object& p : pieces) {
    const engine::Node* node = engine::nodeOf(p);
    if (!node) return std::nullopt;
    const auto o = tools::orientationOfEuler(node->localEulerAngles());
    if (!o) return std::nullopt;
    now.push_back(*o);
  }
  return now;
}

bool within(host::Object part, const host::Object& piece) {
  for (; part; part = part->parent())
    if (part == piece) return true;
  return false;
}

// Far enough out that an edge a pixel or two off, and the shift the comparison allows, stay
// inside every picture.
constexpr int kMargin = 6;
// The scene gets this long to begin whatever it does on its own before stillness counts.
constexpr double kSettleSeconds = 1;

}  // namespace

std::vector<Pieces> startsOf(engine::Engine& e, const tools::SolverLevel& level,
                             double maxSeconds) {
  std::vector<Pieces> starts;
  Pieces loaded;
  for (const auto& p : level.pieces) loaded.push_back(tools::orientationOf(p.start));
  starts.push_back(loaded);
  const std::vector<host::Object> pieces = rigPieces();
  const double begin = e.gameClock().now();
  const view::FrameView nothingDrawn;
  while (e.gameClock().now() - begin < maxSeconds) {
    e.runFrame();
    if (const auto now = standing(pieces);
        now && std::find(starts.begin(), starts.end(), *now) == starts.end())
      starts.push_back(*now);
    if (e.gameClock().now() - begin >= kSettleSeconds && !view::sceneIsBusy(e, nothingDrawn)) break;
  }
  return starts;
}

std::vector<tools::Orientation> reachableFrom(const tools::SolverPiece& piece, int quarters,
                                              std::span<const tools::Orientation> from) {
  std::vector<tools::Swipe> swipes;
  if (piece.name != kFixedPieceName)
    for (std::size_t s = 0; s < kMoves.size(); ++s)
      if (!kMoves[s].vertical || piece.tag != kSidewaysOnlyTag)
        swipes.push_back(static_cast<tools::Swipe>(s));
  std::vector<tools::Orientation> seen(from.begin(), from.end());
  for (std::size_t i = 0; i < seen.size(); ++i)
    for (const tools::Swipe s : swipes) {
      const tools::Orientation next = tools::turned(seen[i], s, quarters);
      if (std::find(seen.begin(), seen.end(), next) == seen.end()) seen.push_back(next);
    }
  std::sort(seen.begin(), seen.end());
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  return seen;
}

std::vector<Picture> picturesOf(engine::Engine& e, engine::SceneExtras& extras,
                                const host::Object& piece,
                                std::span<const tools::Orientation> orientations,
                                PiecePictures& pictures) {
  std::vector<Picture> out;
  engine::Node* node = engine::mutableNodeOf(piece);
  if (!node) return out;
  const glm::dquat before = node->localRotation();
  view::FrameView frame;
  frame.reducedMotion = true;  // a piece still bouncing is drawn at rest
  const auto pose = [&](tools::Orientation o) {
    node->setLocalRotation(tools::rotationOf(o));
    view::buildFrameView(e, extras, host::Object{}, frame);
    keepOnly(frame, [&](const view::PieceView& p) {
      return p.id >= 1 && p.id <= extras.shapes().size() &&
             within(extras.shapes()[p.id - 1].object, piece);
    });
    centreOn(frame, glm::vec3(node->worldPosition()));
  };
  render::PixelRect where;
  for (const tools::Orientation o : orientations) {
    pose(o);
    where = unite(where, screenBounds(frame, kMargin));
  }
  for (const tools::Orientation o : orientations) {
    pose(o);
    out.push_back(pictures.draw(frame, where));
  }
  node->setLocalRotation(before);
  return out;
}

}  // namespace quarterturn::fairness
