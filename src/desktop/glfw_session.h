// The window system for the process's lifetime: opened once, closed last.
#pragma once

#include <string>

namespace quarterturn::desktop {

class GlfwSession {
 public:
  // False, with the reason in `error`, when there is no display to open a window on.
  bool open(std::string& error);
  ~GlfwSession();

 private:
  bool open_ = false;
};

}  // namespace quarterturn::desktop
