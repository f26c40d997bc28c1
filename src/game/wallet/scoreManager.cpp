// The wallet writes the store in the same operation as every change; the label lags until
// the diamond animation refreshes it.
#include "wallet/scoreManager.h"

#include <string>

#include "host/fields.h"
#include "host/host.h"

namespace quarterturn {
namespace {

// Counts wrap like the 32-bit integers they are, instead of overflowing into undefined
// behaviour.
std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
  // Unsigned arithmetic is defined modulo 2^32, so 2147483647 + 1 comes back from the cast as
  // -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t wrappingSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

// The strings are the names by which bound events and delayed calls find these operations, so they
// must stay in step with the scenes. subDiamond is registered in the integer form, which leaves
// its parameterless entry null.
const host::TypeInfo& scoreManager::typeInfo() {
  using T = scoreManager;
  static const host::TypeInfo info{
      "scoreManager",
      {host::operation<T, &T::addDiamond>("addDiamond"),
       host::operationWithInt<T, &T::subDiamond>("subDiamond"),
       host::operation<T, &T::saveDiamond>("saveDiamond"),
       host::operation<T, &T::loadDiamond>("loadDiamond"),
       host::operation<T, &T::setUiDiamond>("setUiDiamond"),
       host::operation<T, &T::AnimateUiDiamond>("AnimateUiDiamond")},
      {host::field("DiamondToAddEachLevel", &T::DiamondToAddEachLevel)},
      host::factory<T>()};
  return info;
}

void scoreManager::onCreate() {
  // A Ref whose object was destroyed also reads as empty, so a later wallet takes over from a dead
  // one, while a live one keeps its place.
  if (!Instance) Instance = host::Ref<scoreManager>(*this);
  // The count must be loaded before the label is written, because setUiDiamond prints the value in
  // memory.
  loadDiamond();
  setUiDiamond();
}

void scoreManager::addDiamond() {
  Diamond = wrappingAdd(Diamond, DiamondToAddEachLevel);
  saveDiamond();
}

void scoreManager::subDiamond(int Amount) {
  // With 5 diamonds an Amount of 8 changes and saves nothing, and the caller is not told; an
  // Amount of 5 passes and leaves 0.
  if (Diamond < Amount) return;
  Diamond = wrappingSub(Diamond, Amount);
  saveDiamond();
}

void scoreManager::saveDiamond() {
  host().prefs().setInt("diamond", Diamond);
}

void scoreManager::loadDiamond() {
  // A missing key reads 0, so a fresh store starts with no diamonds.
  Diamond = host().prefs().getInt("diamond");
}

void scoreManager::setUiDiamond() {
  const host::Object label = host().scenes().find("DiNumber");
  auto* text = label.getComponent<host::TextLabel>();
  // A missing or inactive 'DiNumber' already throws at getComponent above; this check covers an
  // object that is there but carries no label.
  if (!text) throw host::MissingObject("'DiNumber' has no text label");
  text->setText(std::to_string(Diamond));
}

void scoreManager::AnimateUiDiamond() {
  const host::Object animated = host().scenes().find("DiamondAn");
  auto* animator = animated.getComponent<host::Animator>();
  if (!animator) throw host::MissingObject("'DiamondAn' has no animation controller");
  animator->setTrigger("DiamondWin");
}

const host::TypeInfo& DiamonAn::typeInfo() {
  static const host::TypeInfo info{"DiamonAn",
                                   {host::operation<DiamonAn, &DiamonAn::setUiScore>("setUiScore")},
                                   {},
                                   host::factory<DiamonAn>()};
  return info;
}

void DiamonAn::setUiScore() {
  // Throws MissingObject when no live wallet is registered.
  scoreManager::Instance->setUiDiamond();
}

}  // namespace quarterturn
