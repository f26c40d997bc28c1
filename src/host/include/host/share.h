// Passing a text on from the game: the phone's share sheet where there is one, else the
// clipboard. The platform may answer frames later, so the game asks what became of it.
#pragma once

#include <string>

namespace quarterturn::host {

enum class ShareResult {
  None,       // nothing shared yet
  Pending,    // handed to the platform, no answer yet
  Shared,     // the share sheet took it
  Copied,     // it is on the clipboard
  Cancelled,  // the player closed the share sheet: nothing to say
  Failed,     // neither would take it
};

class Share {
 public:
  virtual ~Share() = default;
  virtual void share(const std::string& text) = 0;
  // The outcome of the latest share.
  virtual ShareResult lastResult() const = 0;
};

}  // namespace quarterturn::host
