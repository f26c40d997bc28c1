// The date shows as month and day: the year is the player's own.
#include "daily/daily_entry.h"

#include <string>

#include "daily/daily_record.h"
#include "host/fields.h"
#include "host/host.h"

namespace quarterturn::daily {

const host::TypeInfo& dailyEntry::typeInfo() {
  using T = dailyEntry;
  static const host::TypeInfo info{
      "dailyEntry",
      {host::operation<T, &T::Play>("Play")},
      {host::field("label", &T::label), host::field("streak", &T::streak)},
      host::factory<T>()};
  return info;
}

namespace {

void write(const host::Object& object, const std::string& words) {
  if (auto* text = object ? object.getComponent<host::TextLabel>() : nullptr) text->setText(words);
}

}  // namespace

void dailyEntry::onStart() {
  const std::string today = host().clock().today();
  const std::string day = today.size() == 10 ? today.substr(5) : today;
  write(label, "DAILY " + day);
  // A day already solved says so on the button, with its stars: a player back on the menu
  // should not have to open the puzzle to find out whether today is done.
  std::string words = "STREAK " + std::to_string(daily::streak(host().prefs(), today));
  if (const auto won = daily::resultOf(host().prefs(), today))
    words = "DONE " + std::string(static_cast<std::size_t>(won->stars), '*') + "  " + words;
  write(streak, words);
}

void dailyEntry::Play() {
  host().scenes().load(kDailyScene);
}

}  // namespace quarterturn::daily
