// Only the page's current game hears the answers: a game started afresh (the saves read late)
// makes a new service, and what the old one asked for is forgotten.
#include "web/web_share.h"

#include <emscripten/emscripten.h>

namespace quarterturn::web {
namespace {

WebShare* live = nullptr;
int lastTicket = 0;

EM_JS(void, shareOnPage, (int ticket, const char* text),
      { Module["qtShare"](ticket, UTF8ToString(text)); });

}  // namespace

WebShare::WebShare() {
  live = this;
}

WebShare::~WebShare() {
  if (live == this) live = nullptr;
}

void WebShare::share(const std::string& text) {
  result_ = host::ShareResult::Pending;
  ticket_ = ++lastTicket;
  shareOnPage(ticket_, text.c_str());
}

void WebShare::answer(int ticket, int result) {
  using host::ShareResult;
  if (!live || ticket != live->ticket_) return;
  if (result < static_cast<int>(ShareResult::Shared) ||
      result > static_cast<int>(ShareResult::Failed))
    return;
  live->result_ = static_cast<ShareResult>(result);
}

}  // namespace quarterturn::web

// Called by page.js.
extern "C" EMSCRIPTEN_KEEPALIVE void qt_web_shared(int ticket, int result) {
  quarterturn::web::WebShare::answer(ticket, result);
}
