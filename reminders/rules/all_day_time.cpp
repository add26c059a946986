/*
 * Converts the all-day reminder time between minutes after midnight and its stored text, and lists
 * the values on offer. Text made from a listed value reads back as that value, since the list and
 * the reader keep to the same step.
 */
#include "reminders/rules/all_day_time.h"

#include <cstdio>

namespace reminders {

namespace {

constexpr int kMinutesPerDay = 24 * 60;

bool IsChoice(int minute) {
  return minute >= 0 && minute < kMinutesPerDay && minute % kAllDayStepMinutes == 0;
}

int Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

}  // namespace

std::vector<AllDayAt> AllDayChoices() {
  std::vector<AllDayAt> choices = {std::nullopt};
  for (int minute = 0; minute < kMinutesPerDay; minute += kAllDayStepMinutes) {
    choices.push_back(minute);
  }
  return choices;
}

std::string AllDayAtText(AllDayAt at) {
  if (!at) return kAllDayNeverText;
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", *at / 60 % 24, *at % 60);
  return text;
}

AllDayAt AllDayAtFromStored(std::string_view stored) {
  if (stored == kAllDayNeverText) return std::nullopt;
  // "HH:MM", two digits each.
  if (stored.size() == 5 && stored[2] == ':') {
    const int digits[4] = {Digit(stored[0]), Digit(stored[1]), Digit(stored[3]), Digit(stored[4])};
    // Digit gives -1 for a non-digit, so "0x:30" falls through to the default. "09:30" gives 570,
    // a multiple of 30; "09:10" gives 550 and is refused.
    if (digits[0] >= 0 && digits[1] >= 0 && digits[2] >= 0 && digits[3] >= 0) {
      const int hour = digits[0] * 10 + digits[1];
      const int minute = digits[2] * 10 + digits[3];
      if (hour < 24 && minute < 60 && IsChoice(hour * 60 + minute)) return hour * 60 + minute;
    }
  }
  return kAllDayDefaultMinute;
}

}  // namespace reminders
