// Presses before begin() belong to no session and are not kept.
#include "frontend/session_recorder.h"

#include <cmath>
#include <cstdio>
#include <glm/common.hpp>

namespace quarterturn::frontend {
namespace {

// Rounds to the nearest pixel, halves away from zero, so 719.5 becomes 720 where a plain cast
// would give 719.
glm::ivec2 wholePixels(glm::vec2 size) {
  return {static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
}

std::string sizeText(glm::ivec2 size) {
  return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// The sides quarterturn-sim replays. A window beyond them (a sliver of a window, a wall of
// screens) is written as the nearest size the runner takes, with a note: the script still
// plays, though presses there may land elsewhere than they did.
constexpr int kSmallestSide = 16, kLargestSide = 8192;

// Each side is clamped by itself, so the shape may change: 10000x10 becomes 8192x16.
glm::ivec2 replayable(glm::ivec2 size) {
  return glm::clamp(size, glm::ivec2(kSmallestSide), glm::ivec2(kLargestSide));
}

std::string clampNote(glm::ivec2 size) {
  return "# the screen was " + sizeText(size) + ", and the runner takes sides of " +
         std::to_string(kSmallestSide) + " to " + std::to_string(kLargestSide) +
         " pixels: presses here may land elsewhere in the replay";
}

}  // namespace

std::string exactCoordinate(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", static_cast<double>(v));
  return text;
}

SessionRecorder::SessionRecorder(engine::Engine& engine, std::uint64_t seed,
                                 std::vector<std::string> notes, std::string recordedBy)
    : engine_(engine), seed_(seed), notes_(std::move(notes)), recordedBy_(std::move(recordedBy)) {
  // The callback holds `this`, so the destructor has to take it out of the engine, which must
  // outlive the recorder.
  engine_.pointerInput().setListener([this](bool press, glm::vec2 at) {
    if (begun_)
      add(std::string(press ? "press " : "release ") + exactCoordinate(at.x) + " " +
          exactCoordinate(at.y));
  });
}

SessionRecorder::~SessionRecorder() {
  engine_.pointerInput().setListener({});
}

void SessionRecorder::begin(int buildIndex) {
  const glm::ivec2 screen = wholePixels(engine_.screenSize());
  // `startSize_` stays fixed for the header, while `size_` follows later resizes.
  startSize_ = size_ = replayable(screen);
  // Frames run before the session are left out: counting from here, the load line gets no frames
  // line before it.
  lastFrame_ = engine_.frame();
  begun_ = true;
  body_.clear();
  if (screen != size_) body_ += clampNote(screen) + "\n";
  add("load " + std::to_string(buildIndex));
}

void SessionRecorder::hideShow(bool shown) {
  if (begun_) add(shown ? "show" : "hide");
}

void SessionRecorder::resized(glm::vec2 pixels) {
  const glm::ivec2 screen = wholePixels(pixels);
  const glm::ivec2 size = replayable(screen);
  // Sizes are compared after clamping, so going from 9000 to 10000 wide, both 8192 here, writes
  // nothing.
  if (!begun_ || size == size_) return;
  size_ = size;
  // The note goes first and takes any pending frames line with it, so the size line follows it
  // directly.
  if (screen != size) add(clampNote(screen));
  add("size " + sizeText(size));
}

// Writes the frames since the last line, then the line itself. With the last event at frame 100
// and this one at 130, "frames 30" comes first; two events in one frame get nothing between them.
void SessionRecorder::add(const std::string& line) {
  const long frames = engine_.frame() - lastFrame_;
  if (frames > 0) body_ += "frames " + std::to_string(frames) + "\n";
  lastFrame_ = engine_.frame();
  body_ += line + "\n";
}

std::string SessionRecorder::script() const {
  std::string out = "# args: --seed " + std::to_string(seed_) + " --size " + sizeText(startSize_) +
                    "\n# A session recorded by " + recordedBy_ + "; replay it with\n" +
                    "#   quarterturn-sim --seed " + std::to_string(seed_) + " --size " +
                    sizeText(startSize_) + " FILE\n";
  for (const std::string& note : notes_) out += "# " + note + "\n";
  out += body_;
  // The trailing frames go only into the returned text, leaving `body_` and `lastFrame_` alone, so
  // the script can be asked for repeatedly while recording continues.
  const long frames = engine_.frame() - lastFrame_;
  if (begun_ && frames > 0) out += "frames " + std::to_string(frames) + "\n";
  return out;
}

}  // namespace quarterturn::frontend
