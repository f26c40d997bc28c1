// The backdrop is drawn without its dither: the dither is noise that moves nothing a player
// reads, and it would only make alike pictures differ.
#include "tools/fairness/piece_pictures.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <limits>

namespace quarterturn::fairness {

void keepOnly(view::FrameView& frame, const std::function<bool(const view::PieceView&)>& keep) {
  // Only the piece entries go; frame.cubes keeps its full length, because the remaining pieces
  // find their cubes in it by firstCube and cubeCount.
  std::erase_if(frame.pieces, [&](const view::PieceView& p) { return !keep(p); });
  for (view::PieceView& p : frame.pieces) p.highlighted = false;
  frame.ui.clear();
  frame.bursts.clear();
  frame.time = 0;
}

void centreOn(view::FrameView& frame, glm::vec3 point) {
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const view::PieceView& piece : frame.pieces) {
    // Both ends are clamped to the shared cube list, so a range reaching past it is cut short
    // instead of read out of bounds.
    const std::size_t first = std::min<std::size_t>(piece.firstCube, frame.cubes.size());
    const std::size_t last = std::min<std::size_t>(first + piece.cubeCount, frame.cubes.size());
    for (std::size_t i = first; i < last; ++i) {
      // Only cube centres are measured, in world space: centres from x = 0 to x = 3 have their
      // middle at 1.5, and that middle is what lands on the point.
      const glm::vec3 at(piece.world * glm::vec4(frame.cubes[i].at, 1));
      lo = glm::min(lo, at);
      hi = glm::max(hi, at);
    }
  }
  // Without a single cube lo keeps its huge start value and hi its lowest, so there is no box and
  // the frame stays as it is.
  if (!(lo.x <= hi.x)) return;
  // The shift multiplies from the left, so it acts in world space after each piece's own turn, and
  // one shift for all keeps their relative places.
  const glm::mat4 shift = glm::translate(glm::mat4(1), point - (lo + hi) * 0.5f);
  for (view::PieceView& piece : frame.pieces) piece.world = shift * piece.world;
}

render::PixelRect screenBounds(const view::FrameView& frame, int margin) {
  glm::vec2 lo(frame.screen), hi(0);
  const glm::mat4 toClip = frame.projection * frame.view;
  for (const view::PieceView& piece : frame.pieces) {
    const glm::mat4 toScreen = toClip * piece.world;
    const std::size_t first = std::min<std::size_t>(piece.firstCube, frame.cubes.size());
    const std::size_t last = std::min<std::size_t>(first + piece.cubeCount, frame.cubes.size());
    for (std::size_t i = first; i < last; ++i)
      for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 offset((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                               (corner & 4) ? 0.5f : -0.5f);
        const glm::vec4 clip = toScreen * glm::vec4(frame.cubes[i].at + offset, 1);
        // A corner level with or behind the camera has no usable projection: dividing by its w
        // would fail or mirror the point.
        if (clip.w <= 0) continue;
        // Clip coordinates from -1 to 1 become 0 to the screen size, so 0 lands at 360 on a width
        // of 720; y is not flipped and grows upwards.
        const glm::vec2 at = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(frame.screen);
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
      }
  }
  if (hi.x <= lo.x || hi.y <= lo.y) return {};
  // Rounding goes outwards on both sides before the margin is added, so a partly covered pixel
  // stays inside.
  const glm::ivec2 min =
      glm::clamp(glm::ivec2(glm::floor(lo)) - margin, glm::ivec2(0), frame.screen);
  const glm::ivec2 max =
      glm::clamp(glm::ivec2(glm::ceil(hi)) + margin, glm::ivec2(0), frame.screen);
  if (max.x <= min.x || max.y <= min.y) return {};
  return {min, max - min};
}

render::PixelRect unite(const render::PixelRect& a, const render::PixelRect& b) {
  // An empty rectangle gives way to the other one, which lets picturesOf build its union starting
  // from a default rectangle.
  if (a.size.x <= 0 || a.size.y <= 0) return b;
  if (b.size.x <= 0 || b.size.y <= 0) return a;
  const glm::ivec2 min = glm::min(a.min, b.min);
  const glm::ivec2 max = glm::max(a.min + a.size, b.min + b.size);
  return {min, max - min};
}

std::unique_ptr<PiecePictures> PiecePictures::create(glm::ivec2 screen, std::string& error) {
  auto context = render::OffscreenContext::create(screen, error);
  if (!context) return nullptr;
  std::unique_ptr<PiecePictures> pictures(new PiecePictures(std::move(context)));
  if (!pictures->renderer_.init(error)) return nullptr;
  pictures->renderer_.setBackdropDither(false);
  return pictures;
}

PiecePictures::PiecePictures(std::unique_ptr<render::OffscreenContext> context)
    : context_(std::move(context)) {}

PiecePictures::~PiecePictures() {
  // Shutdown is called here, while context_ still exists: members are destroyed only after this
  // body has run.
  context_->confineTo({});
  renderer_.shutdown();
}

Picture PiecePictures::draw(const view::FrameView& frame, render::PixelRect where) {
  Picture picture;
  // A picture of zero size is the answer when there is nothing to cut out or the frame was built
  // for another screen size.
  if (where.size.x <= 0 || where.size.y <= 0 || frame.screen != context_->size()) return picture;
  context_->bindForDrawing();
  context_->confineTo(where);
  renderer_.draw(frame);
  picture.rgba = context_->readRgba(where);
  // The limit is lifted only after the pixels are read, and it must be lifted so that it does not
  // carry over to the next drawing.
  context_->confineTo({});
  picture.width = where.size.x;
  picture.height = where.size.y;
  return picture;
}

}  // namespace quarterturn::fairness
