// What one frame shows, as plain data: the camera, the pieces' cubes, the screen elements
// and the bursts of sparks that are playing. The engine side fills it after a frame; a
// renderer only reads it, so drawing never changes the game.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

namespace quarterturn::view {

// Decals a cube face can carry; scenes name them ("dot", "cross", ...).
enum class Mark : std::uint8_t {
  None,
  Circle,
  Cross,
  Star,
  Dot,
  Stripe,
  Arrow,
  Handle,
  Window,
  Clock,
  Diamond,
  Tick
};

// One unit cube of a piece, in the piece's own grid.
struct CubeView {
  glm::vec3 at{0};     // cell centre in the shape's local space
  glm::vec4 color{1};  // linear 0..1, alpha from the scene
  Mark mark = Mark::None;
};

// A shaped object: its cubes are cubes[firstCube, firstCube + cubeCount).
struct PieceView {
  std::uint32_t id = 0;      // stable while the object lives; 0 is never used
  std::string_view name;     // the object's name, valid until the next engine frame
  glm::mat4 world{1};        // local cube grid to world
  float opacity = 1;         // the object's and all its ancestors' opacities multiplied
  bool highlighted = false;  // the piece the player has selected
  bool hinted = false;       // the piece a hint says to turn next
  std::uint32_t firstCube = 0;
  std::uint32_t cubeCount = 0;
};

enum class UiKind : std::uint8_t { Panel, Button, Text };
enum class TextAlign : std::uint8_t { Left, Center, Right };

// A screen element, in drawing order (later ones on top). Rectangles are in framebuffer
// pixels with the origin at the bottom left and y up, already laid out for this screen.
struct UiView {
  UiKind kind = UiKind::Panel;
  glm::vec2 min{0}, max{0};
  glm::vec4 color{1};
  float opacity = 1;       // multiplied down from the ancestors
  float cornerRadius = 0;  // pixels; panels and buttons
  std::string_view text;   // text elements; valid until the next engine frame
  float fontSize = 32;     // pixels on this screen
  TextAlign align = TextAlign::Center;
};

// A burst of sparks started by the game; a renderer animates it from its age alone, so the
// same frame always looks the same.
struct BurstView {
  glm::vec3 origin{0};  // world position
  float age = 0;        // seconds of game time since it started
  std::uint32_t seed = 0;
  float opacity = 1;
};

struct FrameView {
  glm::ivec2 screen{720, 1280};  // framebuffer pixels
  float uiScale = 1;             // screen pixels per layout pixel
  glm::mat4 view{1};             // world to camera, OpenGL conventions (camera looks down -z)
  glm::mat4 projection{1};       // camera to clip space
  glm::vec3 cameraPosition{0};
  double time = 0;  // game time, for gentle idle effects
  // Set by the front end when the player asks for less motion: bursts fade instead of
  // flying, and bouncing objects are drawn at their own size. clear() keeps it.
  bool reducedMotion = false;
  std::vector<CubeView> cubes;
  std::vector<PieceView> pieces;
  std::vector<UiView> ui;
  std::vector<BurstView> bursts;
  // Changes whenever anything drawn changes; a front end that sees the same value twice
  // may skip drawing.
  std::uint64_t fingerprint = 0;

  void clear() {
    cubes.clear();
    pieces.clear();
    ui.clear();
    bursts.clear();
    fingerprint = 0;
  }
};

// How long a burst stays on screen; the engine side drops older ones.
inline constexpr float kBurstSeconds = 1.6f;

}  // namespace quarterturn::view
