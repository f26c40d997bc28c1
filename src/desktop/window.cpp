// GLFW reports the cursor in window units from the top left; everything leaving this file
// is in framebuffer pixels from the bottom left, as the game wants on every platform.
#include "desktop/window.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>

#include "frontend/pointer_mapping.h"

namespace quarterturn::desktop {
namespace {

constexpr double kPortraitAspect = 9.0 / 16.0;
constexpr double kShareOfWorkArea = 0.85;

Window& of(GLFWwindow* w) {
  return *static_cast<Window*>(glfwGetWindowUserPointer(w));
}

// 85% of the work area's height at 9:16, narrowed if the screen is narrower than that.
glm::ivec2 fittedToMonitor() {
  int x = 0, y = 0, w = 0, h = 0;
  if (GLFWmonitor* monitor = glfwGetPrimaryMonitor())
    glfwGetMonitorWorkarea(monitor, &x, &y, &w, &h);
  if (w <= 0 || h <= 0) return {540, 960};
  double height = h * kShareOfWorkArea;
  height = std::min(height, w * kShareOfWorkArea / kPortraitAspect);
  return {static_cast<int>(std::lround(height * kPortraitAspect)),
          static_cast<int>(std::lround(height))};
}

GLFWwindow* tryWindow(glm::ivec2 size, int samples) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_SAMPLES, samples);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  return glfwCreateWindow(size.x, size.y, "Quarter Turn", nullptr, nullptr);
}

}  // namespace

std::unique_ptr<Window> Window::open(std::optional<glm::ivec2> size, bool fullscreen,
                                     std::string& error) {
  const glm::ivec2 want = size.value_or(fittedToMonitor());
  int samples = 4;
  GLFWwindow* w = tryWindow(want, samples);
  if (!w) w = tryWindow(want, samples = 0);  // smooth edges are a nicety, not a need
  if (!w) {
    const char* description = nullptr;
    glfwGetError(&description);
    error = std::string("cannot make a GL ES 3.0 window: ") +
            (description ? description : "unknown reason");
    return nullptr;
  }
  glfwMakeContextCurrent(w);
  glfwSwapInterval(1);
  std::unique_ptr<Window> window(new Window(w, samples));
  window->install();
  if (fullscreen) window->toggleFullscreen();
  return window;
}

Window::Window(GLFWwindow* window, int samples) : window_(window), samples_(samples) {}

Window::~Window() {
  glfwDestroyWindow(window_);
}

void Window::install() {
  glfwSetWindowUserPointer(window_, this);
  glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
    // Only the primary button is a finger; the others mean nothing to the game.
    if (button == GLFW_MOUSE_BUTTON_LEFT) of(w).pointer(action == GLFW_PRESS);
  });
  glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int, int action, int) {
    // Repeats would start a turn before the last one ends.
    if (action == GLFW_PRESS) of(w).events_.push_back({WindowEvent::Kind::Key, {}, key});
  });
  glfwSetFramebufferSizeCallback(window_, [](GLFWwindow* w, int, int) {
    of(w).events_.push_back({WindowEvent::Kind::Resized});
  });
  glfwSetWindowIconifyCallback(window_, [](GLFWwindow* w, int iconified) {
    of(w).events_.push_back(
        {iconified == GLFW_TRUE ? WindowEvent::Kind::Iconified : WindowEvent::Kind::Restored});
  });
  glfwSetWindowFocusCallback(window_, [](GLFWwindow* w, int focused) {
    // A release that happens in another window never comes here; without this the game
    // would think the finger is still down and ignore the next press.
    if (!focused && of(w).held_) of(w).pointer(false);
  });
}

void Window::pointer(bool down) {
  if (down == held_) return;
  held_ = down;
  // Unfocused, the cursor may be over another window: such a release ends where it began.
  if (glfwGetWindowAttrib(window_, GLFW_FOCUSED)) {
    double x = 0, y = 0;
    glfwGetCursorPos(window_, &x, &y);
    glm::ivec2 size{0};
    glfwGetWindowSize(window_, &size.x, &size.y);
    lastPointer_ = frontend::windowToFramebuffer({x, y}, size, framebufferSize());
  }
  events_.push_back(
      {down ? WindowEvent::Kind::PointerDown : WindowEvent::Kind::PointerUp, lastPointer_});
}

bool Window::shouldClose() const {
  return glfwWindowShouldClose(window_);
}

void Window::close() {
  glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

glm::ivec2 Window::framebufferSize() const {
  glm::ivec2 size{0};
  glfwGetFramebufferSize(window_, &size.x, &size.y);
  return size;
}

GLFWmonitor* Window::currentMonitor() const {
  // The monitor holding the window's centre; the primary one if none does.
  int x = 0, y = 0, w = 0, h = 0;
  glfwGetWindowPos(window_, &x, &y);
  glfwGetWindowSize(window_, &w, &h);
  const glm::ivec2 centre{x + w / 2, y + h / 2};
  int count = 0;
  GLFWmonitor** monitors = glfwGetMonitors(&count);
  for (int i = 0; i < count; ++i) {
    int mx = 0, my = 0;
    glfwGetMonitorPos(monitors[i], &mx, &my);
    const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
    if (mode && centre.x >= mx && centre.x < mx + mode->width && centre.y >= my &&
        centre.y < my + mode->height)
      return monitors[i];
  }
  return glfwGetPrimaryMonitor();
}

void Window::toggleFullscreen() {
  if (glfwGetWindowMonitor(window_)) {
    glfwSetWindowMonitor(window_, nullptr, windowedPos_.x, windowedPos_.y, windowedSize_.x,
                         windowedSize_.y, GLFW_DONT_CARE);
    return;
  }
  GLFWmonitor* monitor = currentMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  if (!mode) return;
  glfwGetWindowPos(window_, &windowedPos_.x, &windowedPos_.y);
  glfwGetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
  glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
  glfwSwapInterval(1);
}

void Window::poll() {
  glfwPollEvents();
}

void Window::waitForEvents() {
  glfwWaitEvents();
}

void Window::waitForEvents(double seconds) {
  glfwWaitEventsTimeout(seconds);
}

void Window::takeEvents(std::vector<WindowEvent>& into) {
  into.clear();
  std::swap(into, events_);
}

void Window::swapBuffers() {
  glfwSwapBuffers(window_);
}

}  // namespace quarterturn::desktop
