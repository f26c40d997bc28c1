// Draws a frame view with OpenGL ES 3: backdrop, pieces, bursts of sparks, screen elements.
#pragma once

#include <memory>
#include <string>

#include "render/draw_stats.h"
#include "view/frame_view.h"

namespace quarterturn::render {

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Makes every program, buffer and texture; a GL ES 3 context must be current. False, with
  // the reason (a shader's log, say) in `error`, on failure. In a browser only the backdrop's
  // is made at once, so the first frame, the backdrop alone, comes without waiting for the
  // rest; they are made after it (or beside it, where the browser compiles on threads of its
  // own), and a failure then is said on the console while the backdrop stays.
  bool init(std::string& error);
  // Whether frames show everything: false while programs are still being compiled, when the
  // caller should draw again soon even if nothing changed.
  bool complete() const { return !pending_; }
  // Frees the GPU resources (the context still current). init() again rebuilds them, e.g.
  // after a lost context.
  void shutdown();
  // Draws the frame into the bound framebuffer, viewport 0,0,frame.screen.
  void draw(const view::FrameView& frame);
  // For tests: clears to 0 and draws each piece's cubes flat in (id & 0xff, id >> 8 & 0xff,
  // id >> 16 & 0xff, 255) with the same geometry as draw(); no blending, screen elements,
  // sparks or backdrop.
  void drawPieceIds(const view::FrameView& frame);
  // The backdrop's faint noise hides its gradient's banding on 8-bit screens; an image that
  // is reduced to a small palette afterwards (the app's icons) packs far smaller without it.
  void setBackdropDither(bool on) { dither_ = on; }

  using Stats = DrawStats;
  Stats lastStats() const;

 private:
  struct Passes;
  // Makes the passes whose programs were started ahead.
  void finishPasses();

  std::unique_ptr<Passes> passes_;
  Stats stats_;
  bool dither_ = true;
  bool pending_ = false;  // programs started ahead, the backdrop alone drawn meanwhile
  bool broken_ = false;   // they failed: the backdrop is all there is
  bool ahead_ = false;    // the browser compiles them beside us
  bool drawnOnce_ = false;
};

}  // namespace quarterturn::render
