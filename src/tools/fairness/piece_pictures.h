// Pictures of single pieces drawn by the game's renderer, offscreen with no display: the frame
// as the player would see it, with nothing in it but the piece, cut to where the piece is.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "render/offscreen.h"
#include "render/renderer.h"
#include "tools/fairness/picture_difference.h"
#include "view/frame_view.h"

namespace quarterturn::fairness {

// Leaves in the frame only the pieces `keep` picks: no other piece, no screen element, no
// sparks, nothing highlighted, and a fixed clock, so nothing but the pieces tells two
// frames apart.
void keepOnly(view::FrameView& frame, const std::function<bool(const view::PieceView&)>& keep);

// Moves the frame's pieces together so that the box around their cubes is centred on
// `point`: two orientations of a piece that show the same shape a cube further along then
// draw the same, as a player who compares shapes, not places on the screen, sees them.
void centreOn(view::FrameView& frame, glm::vec3 point);

// Where the frame's pieces land on its screen, every cube whole, grown by `margin` pixels and
// clipped to the screen; empty when nothing is in front of the camera.
render::PixelRect screenBounds(const view::FrameView& frame, int margin);
render::PixelRect unite(const render::PixelRect& a, const render::PixelRect& b);

class PiecePictures {
 public:
  // One GL context and renderer for every picture. Null, with the reason, when none can be
  // had here.
  static std::unique_ptr<PiecePictures> create(glm::ivec2 screen, std::string& error);
  ~PiecePictures();
  PiecePictures(const PiecePictures&) = delete;
  PiecePictures& operator=(const PiecePictures&) = delete;

  glm::ivec2 screen() const { return context_->size(); }
  // Draws the frame (its screen must be this one's) on the plain backdrop and returns the
  // part `where` of it; only that part is drawn.
  Picture draw(const view::FrameView& frame, render::PixelRect where);

 private:
  PiecePictures(std::unique_ptr<render::OffscreenContext> context);
  std::unique_ptr<render::OffscreenContext> context_;
  render::Renderer renderer_;
};

}  // namespace quarterturn::fairness
