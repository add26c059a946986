/*
 * Fixes the numbers that tie the calendar window's menu commands, controls and timers to their
 * handlers. Hours and grid cells are a base plus an index, so a new number must stay out of those
 * ranges.
 */
#pragma once

// Commands and controls of the calendar window.
namespace cmd {
inline constexpr int kNextTime = 1000;
inline constexpr int kPrevTime = 1001;
// Hours 1 to 24 give 1101 to 1124, and the end hours follow directly with 1125 to 1148.
inline constexpr int kBeginHourBase = 1100;  // + hour [1, 24]
inline constexpr int kEndHourBase = 1124;    // + hour [1, 24]
inline constexpr int kExit = 1154;
inline constexpr int kPeople = 1155;
inline constexpr int kCut = 1201;
inline constexpr int kCopy = 1202;
inline constexpr int kPaste = 1203;
inline constexpr int kDelete = 1204;
inline constexpr int kNotes = 1205;
inline constexpr int kDiary = 1206;
inline constexpr int kPrevDay = 1301;
inline constexpr int kNextDay = 1302;
inline constexpr int kPrevMonth = 1311;
inline constexpr int kNextMonth = 1312;
inline constexpr int kPrevYear = 1321;
inline constexpr int kNextYear = 1322;
inline constexpr int kToday = 1330;
inline constexpr int kHelp = 1410;
inline constexpr int kUsingHelp = 1420;
inline constexpr int kAbout = 1430;
}  // namespace cmd

namespace ctl {
inline constexpr int kColumnHeading = 99;
// Cells 1 to 37 give 101 to 137, below kDayList at 150.
inline constexpr int kFirstCell = 100;  // + cell [1, 37]
inline constexpr int kDayList = 150;
inline constexpr int kDayHeading = 151;
}  // namespace ctl

// Minute steps and their commands, in menu order.
struct MinuteStepCommand {
  int command;
  int minutes;
};
// The command numbers do not follow the minutes (15 is 1165, between 1150 and 1151), so a step has
// to be looked up here, not calculated.
inline constexpr MinuteStepCommand kMinuteStepCommands[] = {{1149, 5},  {1150, 10}, {1165, 15},
                                                            {1151, 20}, {1152, 30}, {1153, 60}};

// Timers of the calendar window.
inline constexpr int kStartupTimer = 999;
inline constexpr int kRedrawTimer = 998;
