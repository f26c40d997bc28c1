// A desktop has no share sheet: a shared text goes on the clipboard, to paste where the player
// likes.
#pragma once

#include "host/share.h"

namespace quarterturn::desktop {

// Needs GLFW started (GlfwSession); no window of its own.
class ClipboardShare final : public host::Share {
 public:
  void share(const std::string& text) override;
  host::ShareResult lastResult() const override { return result_; }

 private:
  host::ShareResult result_ = host::ShareResult::None;
};

}  // namespace quarterturn::desktop
