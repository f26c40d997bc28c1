// GLFW's own failure on a machine with no display is a cryptic X11 message; say it plainly.
#include "desktop/glfw_session.h"

#include <GLFW/glfw3.h>

#include <cstdlib>

namespace quarterturn::desktop {
namespace {

std::string lastGlfwError() {
  const char* description = nullptr;
  glfwGetError(&description);
  return description ? description : "unknown reason";
}

bool set(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

}  // namespace

bool GlfwSession::open(std::string& error) {
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  if (!glfwInit()) {
    error = "cannot open the display: " + lastGlfwError();
    return false;
  }
  open_ = true;
  return true;
}

GlfwSession::~GlfwSession() {
  if (open_) glfwTerminate();
}

}  // namespace quarterturn::desktop
