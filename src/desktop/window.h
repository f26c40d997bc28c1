// The game's window: a GL ES 3.0 surface and the input that arrived for it.
#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct GLFWwindow;
struct GLFWmonitor;

namespace quarterturn::desktop {

// What the window system reported, recorded by the callbacks and consumed by the loop:
// nothing reaches the game from inside a callback.
struct WindowEvent {
  enum class Kind { PointerDown, PointerUp, Key, Resized, Iconified, Restored };
  Kind kind;
  glm::vec2 at{0};  // pointer events: framebuffer pixels, origin bottom left
  int key = 0;      // key events: the GLFW key code, presses only
};

class Window {
 public:
  // A portrait window, `size` in screen units or sized to the monitor, with vsync. Null,
  // with the reason in `error`, when no GL ES 3.0 context can be made.
  static std::unique_ptr<Window> open(std::optional<glm::ivec2> size, bool fullscreen,
                                      std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool shouldClose() const;
  void close();
  glm::ivec2 framebufferSize() const;
  int samples() const { return samples_; }
  void toggleFullscreen();

  void poll();
  void waitForEvents();
  void waitForEvents(double seconds);
  // Hands over what arrived since the last call; both vectors keep their capacity.
  void takeEvents(std::vector<WindowEvent>& into);
  void swapBuffers();

 private:
  explicit Window(GLFWwindow* window, int samples);
  void install();
  void pointer(bool down);
  GLFWmonitor* currentMonitor() const;

  GLFWwindow* window_;
  int samples_;
  std::vector<WindowEvent> events_;
  bool held_ = false;
  glm::vec2 lastPointer_{0};
  glm::ivec2 windowedPos_{0}, windowedSize_{0};  // where to go back to from full screen
};

}  // namespace quarterturn::desktop
