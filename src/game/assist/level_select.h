// The menu's level select: every level reached, with the stars of its best win; a tap opens
// the level's scene by build index.
#pragma once

#include <string>

#include "host/component.h"

namespace quarterturn::assist {

class levelSelect final : public host::Component {
 public:
  static const host::TypeInfo& typeInfo();
  const host::TypeInfo& type() const override { return typeInfo(); }

  host::Object panel;  // the grid, hidden until opened
  std::string pars;    // each level's par in build order, comma separated (from the generator)

  void onStart() override;  // opens at once when a level's LEVELS led here
  void Open();
  void Close();
  void Play(int buildIndex);

  int reached() const;  // the highest level that may be opened
  int parOf(int buildIndex) const;
};

}  // namespace quarterturn::assist
