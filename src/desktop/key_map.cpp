// Both Enter keys press the main button; both digit rows choose pieces; Backspace, the key
// that takes back typing, takes back a turn as U does.
#include "desktop/key_map.h"

#include <GLFW/glfw3.h>

namespace quarterturn::desktop {

std::optional<frontend::PlayKey> playKeyFor(int key) {
  using frontend::PlayKey;
  switch (key) {
    case GLFW_KEY_TAB:
      return PlayKey::NextPiece;
    case GLFW_KEY_1:
    case GLFW_KEY_KP_1:
      return PlayKey::Piece1;
    case GLFW_KEY_2:
    case GLFW_KEY_KP_2:
      return PlayKey::Piece2;
    case GLFW_KEY_3:
    case GLFW_KEY_KP_3:
      return PlayKey::Piece3;
    case GLFW_KEY_4:
    case GLFW_KEY_KP_4:
      return PlayKey::Piece4;
    case GLFW_KEY_LEFT:
      return PlayKey::Left;
    case GLFW_KEY_RIGHT:
      return PlayKey::Right;
    case GLFW_KEY_UP:
      return PlayKey::Up;
    case GLFW_KEY_DOWN:
      return PlayKey::Down;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
      return PlayKey::MainButton;
    case GLFW_KEY_H:
      return PlayKey::Hint;
    case GLFW_KEY_U:
    case GLFW_KEY_BACKSPACE:
      return PlayKey::Undo;
    case GLFW_KEY_M:
      return PlayKey::Mute;
    default:
      return std::nullopt;
  }
}

}  // namespace quarterturn::desktop
