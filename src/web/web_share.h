// A text passed on from the page: the phone's share sheet where the browser has one, else
// the clipboard. The browser answers later (the sheet waits for the player), so the result
// reads Pending until page.js hands the answer back.
#pragma once

#include "host/share.h"

namespace quarterturn::web {

class WebShare final : public host::Share {
 public:
  WebShare();
  ~WebShare() override;
  WebShare(const WebShare&) = delete;
  WebShare& operator=(const WebShare&) = delete;

  void share(const std::string& text) override;
  host::ShareResult lastResult() const override { return result_; }

  // page.js's answer to the share numbered `ticket`; an answer to an older one is too late.
  static void answer(int ticket, int result);

 private:
  host::ShareResult result_ = host::ShareResult::None;
  int ticket_ = 0;
};

}  // namespace quarterturn::web
