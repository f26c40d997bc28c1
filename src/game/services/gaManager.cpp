// Start events are named "Level3", completions "Level 3": the service keys on both forms.
#include "services/gaManager.h"

#include <string>

#include "host/host.h"

namespace quarterturn {

const host::TypeInfo& initGA::typeInfo() {
  static const host::TypeInfo info{"initGA", {}, {}, host::factory<initGA>()};
  return info;
}

void initGA::onCreate() {
  host().analytics().initialize();
}

const host::TypeInfo& gaManager::typeInfo() {
  static const host::TypeInfo info{
      "gaManager",
      {host::operation<gaManager, &gaManager::gaEndLevel>("gaEndLevel")},
      {},
      host::factory<gaManager>()};
  return info;
}

void gaManager::onCreate() {
  // The first gaManager takes the slot, and a later one leaves it alone while it is set. A later
  // one still runs onStart and sends its own start event.
  if (!instance) instance = host::Ref<gaManager>(*this);
}

void gaManager::onStart() {
  object()->keepAcrossLoads();
  const int buildIndex = host().scenes().activeBuildIndex();
  host().analytics().progression(host::ProgressionStatus::Start,
                                 "Level" + std::to_string(buildIndex));
}

void gaManager::gaEndLevel() {
  const host::Prefs& prefs = host().prefs();
  // Once isEnd is 1, the saved indexLevel names the level instead of the scene: with indexLevel 12
  // in the scene of build index 5, the event is "Level 12".
  const int n =
      prefs.getInt("isEnd") == 1 ? prefs.getInt("indexLevel") : host().scenes().activeBuildIndex();
  host().analytics().progression(host::ProgressionStatus::Complete, "Level " + std::to_string(n));
}

}  // namespace quarterturn
