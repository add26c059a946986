#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reminders {

// When all-day notes remind: at a time of their day, in minutes after
// midnight ([0, 1439]), or never (no value). They have no time of their own,
// so the minutes before a note do not apply to them.
using AllDayAt = std::optional<int>;

inline constexpr int kAllDayDefaultMinute = 9 * 60;  // 9:00 AM, the start of a working day
// The times offered: every half hour of the day.
inline constexpr int kAllDayStepMinutes = 30;
// The stored word for never.
inline constexpr const char* kAllDayNeverText = "never";

// Never first, then every half hour from midnight: the dialog's list.
std::vector<AllDayAt> AllDayChoices();

// As the setting is stored: "09:00", "never".
std::string AllDayAtText(AllDayAt at);

// The stored text read back. A text that is none of the choices (another
// minute, a damaged value) reads as the default, 9:00 AM.
AllDayAt AllDayAtFromStored(std::string_view stored);

}  // namespace reminders
