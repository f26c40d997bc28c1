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
  write(streak, "STREAK " + std::to_string(daily::streak(host().prefs(), today)));
}

void dailyEntry::Play() {
  host().scenes().load(kDailyScene);
}

}  // namespace quarterturn::daily
