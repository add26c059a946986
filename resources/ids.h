#pragma once
#include "platform/dialog_ids.h"

// Every identifier of the program: controls by template, menu commands,
// timers, help topics and pictures. Templates, menu, windows and tests all
// spell them from here.
namespace id {

inline constexpr int kOk = platform::kIdOk;
inline constexpr int kCancel = platform::kIdCancel;
inline constexpr int kHelp = platform::kIdHelp;
inline constexpr int kNone = platform::kIdNone;

// CAL, the calendar window.
namespace cal {
inline constexpr int kColumnHeading = 99;
inline constexpr int kFirstCell = 100;  // + cell [1, 37]
inline constexpr int kGridFrame = 103;  // shares its number with cell 3, after it in the template
inline constexpr int kDayList = 150;
inline constexpr int kDayHeading = 151;
inline constexpr int kSyncStatus = 152;  // "Syncing…" and what the last sync did
constexpr int Cell(int cell) {
  return kFirstCell + cell;
}
}  // namespace cal

// NOTES, "Enter Time and Note".
namespace notes {
inline constexpr int kTimeField = 201;
inline constexpr int kNoteField = 202;
inline constexpr int kAllDay = 203;    // tick: a day without a time
inline constexpr int kRepeat = 204;    // how the note repeats
inline constexpr int kUntil = 205;     // tick: the repeat ends
inline constexpr int kUntilDate = 206;  // its last day, YYYY-MM-DD
inline constexpr int kLine = 103;
inline constexpr int kBox = 104;
}  // namespace notes

// REPEATSCOPE, which days of a repeating note a change takes.
namespace scope {
inline constexpr int kQuestion = 251;
inline constexpr int kOnlyThisDay = 252;
inline constexpr int kThisAndLater = 253;
inline constexpr int kEveryDay = 254;
}  // namespace scope

// ENTRIES, "Diary Entry".
namespace entries {
inline constexpr int kHeading = 301;
inline constexpr int kText = 302;
inline constexpr int kSearch = 303;
inline constexpr int kAgain = 304;
inline constexpr int kPreviousHit = 305;  // ">>"
inline constexpr int kOrigin = 306;
inline constexpr int kNextHit = 307;  // "<<"
inline constexpr int kOnThisDay = 308;  // the earlier years' texts of the opening day
}  // namespace entries

// SEARCH, "Search Diary".
namespace search {
inline constexpr int kPhrase1 = 400;
inline constexpr int kPhrase2 = 401;
inline constexpr int kPeriod1Month = 402;
inline constexpr int kPeriod2Months = 403;
inline constexpr int kPeriod3Months = 404;
inline constexpr int kPeriod6Months = 405;
inline constexpr int kPeriod1Year = 406;
inline constexpr int kPeriod2Years = 407;
inline constexpr int kPeriod3Years = 408;
inline constexpr int kPeriod5Years = 409;
inline constexpr int kPeriodAll = 410;
inline constexpr int kBothPhrases = 411;
inline constexpr int kEitherPhrase = 412;
inline constexpr int kBack = 413;
inline constexpr int kForward = 414;
}  // namespace search

// ONTHISDAY, "On This Day": the notes of the selected day in earlier years.
namespace onthisday {
inline constexpr int kHeading = 851;
inline constexpr int kNotes = 852;
}  // namespace onthisday

// ABOUT, "About Vespria".
namespace about {
inline constexpr int kOkButton = 802;
inline constexpr int kNotice = 803;
inline constexpr int kFrame = 804;
inline constexpr int kText = 805;
}  // namespace about

// Commands of the menu VESPRIA and the accelerators MENUACCS.
namespace cmd {
inline constexpr int kNextTime = 1000;
inline constexpr int kPrevTime = 1001;
inline constexpr int kBeginHourBase = 1100;  // + hour [1, 24]
inline constexpr int kEndHourBase = 1124;    // + hour [1, 24]
inline constexpr int kMinutes5 = 1149;
inline constexpr int kMinutes10 = 1150;
inline constexpr int kMinutes15 = 1165;
inline constexpr int kMinutes20 = 1151;
inline constexpr int kMinutes30 = 1152;
inline constexpr int kMinutes60 = 1153;
inline constexpr int kExit = 1154;
inline constexpr int kPeople = 1155;
inline constexpr int kImport = 1156;
inline constexpr int kExport = 1157;
inline constexpr int kReminders = 1158;
inline constexpr int kPrint = 1159;
inline constexpr int kSync = 1160;     // the account dialog
inline constexpr int kSyncNow = 1161;  // one sync, now
inline constexpr int kCut = 1201;
inline constexpr int kCopy = 1202;
inline constexpr int kPaste = 1203;
inline constexpr int kDelete = 1204;
inline constexpr int kNotes = 1205;
inline constexpr int kDiary = 1206;
inline constexpr int kOnThisDay = 1207;  // the notes of the selected day in earlier years
inline constexpr int kQuickNote = 1208;  // a note from one line of quick entry
inline constexpr int kPrevDay = 1301;
inline constexpr int kNextDay = 1302;
inline constexpr int kPrevMonth = 1311;
inline constexpr int kNextMonth = 1312;
inline constexpr int kPrevYear = 1321;
inline constexpr int kNextYear = 1322;
inline constexpr int kToday = 1330;
inline constexpr int kGoToDate = 1331;
inline constexpr int kAgenda = 1332;
inline constexpr int kHelp = 1410;
inline constexpr int kUsingHelp = 1420;
inline constexpr int kAbout = 1430;

constexpr int BeginHour(int hour) {
  return kBeginHourBase + hour;
}
constexpr int EndHour(int hour) {
  return kEndHourBase + hour;
}

// The minute steps and their commands, in menu order.
struct MinuteStep {
  int command;
  int minutes;
};
inline constexpr MinuteStep kMinuteSteps[] = {{kMinutes5, 5},   {kMinutes10, 10}, {kMinutes15, 15},
                                              {kMinutes20, 20}, {kMinutes30, 30}, {kMinutes60, 60}};
}  // namespace cmd

// Window timers.
namespace timer {
inline constexpr int kStartup = 999;     // the calendar window's first tick
inline constexpr int kRedraw = 998;      // the calendar window's moon marks
inline constexpr int kSearch = 998;      // the diary window's search start
inline constexpr int kWatchMonth = 997;  // the calendar window's look at the shown month's file
inline constexpr int kSync = 996;        // the calendar window's next automatic sync
}  // namespace timer

// Topics of the help book.
namespace help {
inline constexpr unsigned long kContents = 0;  // the book's contents page
inline constexpr unsigned long kCalendar = 1;
inline constexpr unsigned long kNotes = 40;
inline constexpr unsigned long kRepeats = 41;  // repeating and all-day notes
inline constexpr unsigned long kDiary = 50;
inline constexpr unsigned long kSearch = 60;
inline constexpr unsigned long kExchange = 80;  // import and export of iCalendar files
inline constexpr unsigned long kImportPreview = 81;  // what an import would do, before it files
inline constexpr unsigned long kReminders = 70;
inline constexpr unsigned long kGoToDate = 90;
inline constexpr unsigned long kPrint = 100;
inline constexpr unsigned long kSync = 110;  // the account dialog and syncing in the window
inline constexpr unsigned long kOnThisDay = 120;  // the earlier years of a day, diary and notes
inline constexpr unsigned long kAgenda = 130;  // Select, Agenda and --agenda, --add
// Not a topic of the book: the help window's own instructions.
inline constexpr unsigned long kUsingHelp = platform::kHelpOnHelp;
}  // namespace help

// Pictures of the About box's button.
namespace bitmap {
inline constexpr int kAboutOk = 1802;
inline constexpr int kAboutOkPressed = 3802;
}  // namespace bitmap

}  // namespace id
