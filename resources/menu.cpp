/*
 * Builds the calendar window's menu and its keyboard table as constant data. The menu grows from
 * the leaves up: the hour lists come first, then the popups that hold them, then the bar, because
 * an array must be declared before another can name it. A row that opens a popup has command 0 and
 * a child array, while a row that acts has a command and no children. Keys written after the tab
 * in an item's text are spelled separately from kAccelerators, so a changed key must be changed in
 * both places.
 */
#include "resources/menu.h"

#include "resources/ids.h"

namespace {
using namespace platform;
namespace cmd = id::cmd;

// BeginHour(h) makes h the first hour of the bare time lines, EndHour(h) the
// hour they stop at. The seventh item of each hour popup starts a new column.
constexpr MenuItem kBeginAm[] = {
    {"&1:00", cmd::BeginHour(1), 0, {}},
    {"&2:00", cmd::BeginHour(2), 0, {}},
    {"&3:00", cmd::BeginHour(3), 0, {}},
    {"&4:00", cmd::BeginHour(4), 0, {}},
    {"&5:00", cmd::BeginHour(5), 0, {}},
    {"&6:00", cmd::BeginHour(6), 0, {}},
    {"&7:00", cmd::BeginHour(7), kMenuNewColumn, {}},
    {"&8:00", cmd::BeginHour(8), 0, {}},
    {"&9:00", cmd::BeginHour(9), 0, {}},
    {"1&0:00", cmd::BeginHour(10), 0, {}},
    {"11&:00", cmd::BeginHour(11), 0, {}},
    {"12&'00", cmd::BeginHour(12), 0, {}},
};
// The labels start again at 1:00 but the hours go on from 13, so "3:00" here is BeginHour(15),
// command 1115. The last row is hour 24, command 1124; that equals kEndHourBase, yet the two
// ranges do not meet, as end hours start at 1125.
constexpr MenuItem kBeginPm[] = {
    {"1&:00", cmd::BeginHour(13), 0, {}},
    {"&2:00", cmd::BeginHour(14), 0, {}},
    {"&3:00", cmd::BeginHour(15), 0, {}},
    {"&4:00", cmd::BeginHour(16), 0, {}},
    {"&5:00", cmd::BeginHour(17), 0, {}},
    {"&6:00", cmd::BeginHour(18), 0, {}},
    {"&7:00", cmd::BeginHour(19), kMenuNewColumn, {}},
    {"&8:00", cmd::BeginHour(20), 0, {}},
    {"&9:00", cmd::BeginHour(21), 0, {}},
    {"1&0:00", cmd::BeginHour(22), 0, {}},
    {"11&:00", cmd::BeginHour(23), 0, {}},
    {"12&'00", cmd::BeginHour(24), 0, {}},
};
// Twelve is written with an apostrophe so that it has a mnemonic of its own: 1, 2 and 0 are taken
// by the rows for one, two and ten, and the colon by eleven.
constexpr MenuItem kEndAm[] = {
    {"&1:00", cmd::EndHour(1), 0, {}},
    {"&2:00", cmd::EndHour(2), 0, {}},
    {"&3:00", cmd::EndHour(3), 0, {}},
    {"&4:00", cmd::EndHour(4), 0, {}},
    {"&5:00", cmd::EndHour(5), 0, {}},
    {"&6:00", cmd::EndHour(6), 0, {}},
    {"&7:00", cmd::EndHour(7), kMenuNewColumn, {}},
    {"&8:00", cmd::EndHour(8), 0, {}},
    {"&9:00", cmd::EndHour(9), 0, {}},
    {"1&0:00", cmd::EndHour(10), 0, {}},
    {"11&:00", cmd::EndHour(11), 0, {}},
    {"12&'00", cmd::EndHour(12), 0, {}},
};
// The last row is EndHour(24), command 1148, directly below kMinutes5 at 1149, so the hour range
// has no room to grow.
constexpr MenuItem kEndPm[] = {
    {"&1:00", cmd::EndHour(13), 0, {}},
    {"&2:00", cmd::EndHour(14), 0, {}},
    {"&3:00", cmd::EndHour(15), 0, {}},
    {"&4:00", cmd::EndHour(16), 0, {}},
    {"&5:00", cmd::EndHour(17), 0, {}},
    {"&6:00", cmd::EndHour(18), 0, {}},
    {"&7:00", cmd::EndHour(19), kMenuNewColumn, {}},
    {"&8:00", cmd::EndHour(20), 0, {}},
    {"&9:00", cmd::EndHour(21), 0, {}},
    {"1&0:00", cmd::EndHour(22), 0, {}},
    {"11&:00", cmd::EndHour(23), 0, {}},
    {"12&'00", cmd::EndHour(24), 0, {}},
};

// Noon is hour 12 and closes the AM list; hour 24 closes the PM list. Together the two lists cover
// 1 to 24 without a gap.
constexpr MenuItem kBegin[] = {{"&AM", 0, 0, kBeginAm}, {"&PM", 0, 0, kBeginPm}};
constexpr MenuItem kEnd[] = {{"&AM", 0, 0, kEndAm}, {"&PM", 0, 0, kEndPm}};

// ":15" stands third although its command is out of sequence.
constexpr MenuItem kMinutes[] = {
    {":05", cmd::kMinutes5, 0, {}}, {":10", cmd::kMinutes10, 0, {}}, {":15", cmd::kMinutes15, 0, {}},
    {":20", cmd::kMinutes20, 0, {}}, {":30", cmd::kMinutes30, 0, {}}, {":60", cmd::kMinutes60, 0, {}},
};

// The path Times, Begin, PM, "3:00" passes three rows with command 0 before it reaches one that
// sends anything.
constexpr MenuItem kTimes[] = {
    {"Begin", 0, 0, kBegin},
    {"End", 0, 0, kEnd},
    {"Minutes", 0, 0, kMinutes},
};

// A separator has neither text nor command; the flag kMenuSeparator is what marks it.
constexpr MenuItem kFile[] = {
    {"&Times", 0, 0, kTimes},
    {"&Import...", cmd::kImport, 0, {}},
    {"&Export...", cmd::kExport, 0, {}},
    {"&Sync...", cmd::kSync, 0, {}},
    {"Sync &Now\tF5", cmd::kSyncNow, 0, {}},
    {"&Reminders...", cmd::kReminders, 0, {}},
    {"&Print...", cmd::kPrint, 0, {}},
    {"", 0, kMenuSeparator, {}},
    {"&Exit\tAlt+F4", cmd::kExit, 0, {}},
};

// Rows are laid out in pairs here, but the menu order is plain array order, left to right and then
// down. On This Day is the one command in this popup without a key.
constexpr MenuItem kEdit[] = {
    {"&Cut\tShift+Del", cmd::kCut, 0, {}},   {"&Copy\tCntrl+Ins", cmd::kCopy, 0, {}},
    {"&Paste\tShift+Ins", cmd::kPaste, 0, {}}, {"&Delete\tDel", cmd::kDelete, 0, {}},
    {"", 0, kMenuSeparator, {}},        {"&Notes\tCtrl+N", cmd::kNotes, 0, {}},
    {"&Quick Note...\tCtrl+Shift+N", cmd::kQuickNote, 0, {}},
    {"&Diary\tCtrl+D", cmd::kDiary, 0, {}},    {"On &This Day...", cmd::kOnThisDay, 0, {}},
    {"&People\tCtrl+P", cmd::kPeople, 0, {}},
};

constexpr MenuItem kSelectTime[] = {{"&Prev\tShift+Tab", cmd::kPrevTime, 0, {}}, {"&Next\tTab", cmd::kNextTime, 0, {}}};
// The page keys share one scheme over the next three popups: alone they move by a day, with Shift
// by a month, with Ctrl by a year.
constexpr MenuItem kSelectDay[] = {{"&Prev\tPgUp", cmd::kPrevDay, 0, {}}, {"&Next\tPgDn", cmd::kNextDay, 0, {}}};
constexpr MenuItem kSelectMonth[] = {{"&Prev\tShift+PgUp", cmd::kPrevMonth, 0, {}},
                                     {"&Next\tShift+PgDn", cmd::kNextMonth, 0, {}}};
constexpr MenuItem kSelectYear[] = {{"&Prev\tCtrl+PgUp", cmd::kPrevYear, 0, {}},
                                    {"&Next\tCtrl+PgDn", cmd::kNextYear, 0, {}}};

constexpr MenuItem kSelect[] = {
    {"&Time", 0, 0, kSelectTime}, {"&Day", 0, 0, kSelectDay},      {"&Month", 0, 0, kSelectMonth},
    {"&Year", 0, 0, kSelectYear}, {"&Today\tCtrl+T", cmd::kToday, 0, {}},
    {"&Go to Date...\tCtrl+G", cmd::kGoToDate, 0, {}},
    {"&Agenda...", cmd::kAgenda, 0, {}},
};

// The command must be written cmd::kHelp: inside this initializer a bare kHelp would mean the
// array being declared.
constexpr MenuItem kHelp[] = {
    {"&Help\tF1", cmd::kHelp, 0, {}},
    {"&Using Help", cmd::kUsingHelp, 0, {}},
    {"", 0, kMenuSeparator, {}},
    {"&About", cmd::kAbout, 0, {}},
};

constexpr MenuItem kMenuBar[] = {
    {"&File", 0, 0, kFile},
    {"&Edit", 0, 0, kEdit},
    {"&Select", 0, 0, kSelect},
    {"&Help", 0, 0, kHelp},
};

// In this order: the first entry that matches a key wins.
constexpr Accelerator kAccelerators[] = {
    {Key::F4, 0, kAlt, cmd::kExit},        {Key::F1, 0, 0, cmd::kHelp},
    {Key::F5, 0, 0, cmd::kSyncNow},
    {Key::Letter, 'N', kCtrl | kShift, cmd::kQuickNote},
    {Key::Letter, 'N', kCtrl, cmd::kNotes}, {Key::Letter, 'D', kCtrl, cmd::kDiary},
    {Key::Letter, 'P', kCtrl, cmd::kPeople}, {Key::Letter, 'T', kCtrl, cmd::kToday},
    {Key::Letter, 'G', kCtrl, cmd::kGoToDate},
    {Key::PageUp, 0, kShift, cmd::kPrevMonth},  {Key::PageDown, 0, kShift, cmd::kNextMonth},
    {Key::PageUp, 0, kCtrl, cmd::kPrevYear},   {Key::PageDown, 0, kCtrl, cmd::kNextYear},
    {Key::PageUp, 0, 0, cmd::kPrevDay},       {Key::PageDown, 0, 0, cmd::kNextDay},
    {Key::Tab, 0, 0, cmd::kNextTime},          {Key::Tab, 0, kShift, cmd::kPrevTime},
    {Key::Delete, 0, kShift, cmd::kCut},  {Key::Insert, 0, kShift, cmd::kPaste},
    {Key::Insert, 0, kCtrl, cmd::kCopy},   {Key::Delete, 0, 0, cmd::kDelete},
};
}  // namespace

// The included header declares this name extern. Without that, a const at namespace scope would
// stay local to this source file and other files could not link to it.
const platform::MenuTemplate kVespriaMenu = kMenuBar;
// Each command in this table also stands in the menu, so a key and its menu item send the same
// number.
const platform::AcceleratorTable kMenuAccs = kAccelerators;
