// What the player did, written as a script the headless runner replays event for event.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace quarterturn::frontend {

// Listens to the engine's pointer queue, so taps, mouse swipes and the keyboard's synthetic
// gestures are all caught as the engine will take them, and counts the engine frames between
// them. Replayed by `quarterturn-sim` with the header's options, a session runs the same
// frames with the same input in the same places, so it prints the same trace.
class SessionRecorder {
 public:
  // `notes` become comment lines under the header: where the session's data began, say.
  // `recordedBy` names what made the recording, for whoever opens the file.
  SessionRecorder(engine::Engine& engine, std::uint64_t seed, std::vector<std::string> notes = {},
                  std::string recordedBy = "quarterturn --record");
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // The session starts: the screen as it is now goes in the header, and the scene the front
  // end is about to load opens the script.
  void begin(int buildIndex);
  void hideShow(bool shown);
  // The drawable changed size; presses after it are in pixels of the new size.
  void resized(glm::vec2 pixels);

  // The whole script so far, ending with the frames run since the last event.
  std::string script() const;
  bool begun() const { return begun_; }

 private:
  void add(const std::string& line);

  engine::Engine& engine_;
  std::uint64_t seed_;
  std::vector<std::string> notes_;
  std::string recordedBy_;
  glm::ivec2 startSize_{0};
  glm::ivec2 size_{0};
  std::string body_;
  long lastFrame_ = 0;
  bool begun_ = false;
};

// A coordinate as text that the runner reads back as exactly the same float: the float's
// exact value has at most 17 significant digits as a double, and the runner reads doubles.
std::string exactCoordinate(float v);

}  // namespace quarterturn::frontend
