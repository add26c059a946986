#pragma once
#include <string>
#include <string_view>

namespace notes {

// Where a note's time part puts it in the slot table.
struct SlotTime {
  int hour = 0;    // [0, 23] when valid
  int minute = 0;  // [0, 59] when valid
  int slot = 0;    // minute / 5
  bool valid = false;
};

// Reads the time part at the start of a note text ("9:30 AM Dentist", "12:05 PM").
// valid is false when the hour or minute falls outside the table.
SlotTime SlotOfTime(std::string_view text);

// The time part of hour [0, 23] and minute [0, 59]: "0:05 AM", "9:30 AM", "12:00 PM", "11:45 PM".
std::string TimeText(int hour, int minute);

struct TimeOfDay {
  int hour;    // [0, 23]
  int minute;  // [0, 59]
};

// The note dialog's time field syntax ("9:30 pm", "21:30", "9", "9.30p", ...);
// false when the text is no time.
bool ReadTimeField(std::string_view fieldText, TimeOfDay& out);

inline constexpr const char* kTimeSyntaxMessage =
    "Enter time as HH:MM AM\n                 or HH:MM PM";
inline constexpr const char* kTimeSyntaxCaption = "Syntax Error Retry";

}  // namespace notes
