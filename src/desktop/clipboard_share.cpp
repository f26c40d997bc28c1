// GLFW owns the clipboard through a window of its own, so none of ours need be open yet, and
// it answers at once: whether the system took the text is known before share() returns.
#include "desktop/clipboard_share.h"

#include <GLFW/glfw3.h>

namespace quarterturn::desktop {

void ClipboardShare::share(const std::string& text) {
  glfwGetError(nullptr);  // an older error is not this one's
  glfwSetClipboardString(nullptr, text.c_str());
  result_ = glfwGetError(nullptr) == GLFW_NO_ERROR ? host::ShareResult::Copied
                                                   : host::ShareResult::Failed;
}

}  // namespace quarterturn::desktop
