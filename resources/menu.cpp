#include "resources/menu.h"

namespace {
using namespace platform;

// Command 1100 + h makes h the first hour of the bare time lines, 1124 + h the
// hour they stop at. The seventh item of each hour popup starts a new column.
constexpr MenuItem kBeginAm[] = {
    {"&1:00", 1101, 0, {}},
    {"&2:00", 1102, 0, {}},
    {"&3:00", 1103, 0, {}},
    {"&4:00", 1104, 0, {}},
    {"&5:00", 1105, 0, {}},
    {"&6:00", 1106, 0, {}},
    {"&7:00", 1107, kMenuNewColumn, {}},
    {"&8:00", 1108, 0, {}},
    {"&9:00", 1109, 0, {}},
    {"1&0:00", 1110, 0, {}},
    {"11&:00", 1111, 0, {}},
    {"12&'00", 1112, 0, {}},
};
constexpr MenuItem kBeginPm[] = {
    {"1&:00", 1113, 0, {}},
    {"&2:00", 1114, 0, {}},
    {"&3:00", 1115, 0, {}},
    {"&4:00", 1116, 0, {}},
    {"&5:00", 1117, 0, {}},
    {"&6:00", 1118, 0, {}},
    {"&7:00", 1119, kMenuNewColumn, {}},
    {"&8:00", 1120, 0, {}},
    {"&9:00", 1121, 0, {}},
    {"1&0:00", 1122, 0, {}},
    {"11&:00", 1123, 0, {}},
    {"12&'00", 1124, 0, {}},
};
constexpr MenuItem kEndAm[] = {
    {"&1:00", 1125, 0, {}},
    {"&2:00", 1126, 0, {}},
    {"&3:00", 1127, 0, {}},
    {"&4:00", 1128, 0, {}},
    {"&5:00", 1129, 0, {}},
    {"&6:00", 1130, 0, {}},
    {"&7:00", 1131, kMenuNewColumn, {}},
    {"&8:00", 1132, 0, {}},
    {"&9:00", 1133, 0, {}},
    {"1&0:00", 1134, 0, {}},
    {"11&:00", 1135, 0, {}},
    {"12&'00", 1136, 0, {}},
};
constexpr MenuItem kEndPm[] = {
    {"&1:00", 1137, 0, {}},
    {"&2:00", 1138, 0, {}},
    {"&3:00", 1139, 0, {}},
    {"&4:00", 1140, 0, {}},
    {"&5:00", 1141, 0, {}},
    {"&6:00", 1142, 0, {}},
    {"&7:00", 1143, kMenuNewColumn, {}},
    {"&8:00", 1144, 0, {}},
    {"&9:00", 1145, 0, {}},
    {"1&0:00", 1146, 0, {}},
    {"11&:00", 1147, 0, {}},
    {"12&'00", 1148, 0, {}},
};

constexpr MenuItem kBegin[] = {{"&AM", 0, 0, kBeginAm}, {"&PM", 0, 0, kBeginPm}};
constexpr MenuItem kEnd[] = {{"&AM", 0, 0, kEndAm}, {"&PM", 0, 0, kEndPm}};

// ":15" stands third although its command is out of sequence.
constexpr MenuItem kMinutes[] = {
    {":05", 1149, 0, {}}, {":10", 1150, 0, {}}, {":15", 1165, 0, {}},
    {":20", 1151, 0, {}}, {":30", 1152, 0, {}}, {":60", 1153, 0, {}},
};

constexpr MenuItem kTimes[] = {
    {"Begin", 0, 0, kBegin},
    {"End", 0, 0, kEnd},
    {"Minutes", 0, 0, kMinutes},
};

constexpr MenuItem kFile[] = {
    {"&Times", 0, 0, kTimes},
    {"&Exit\tAlt+F4", 1154, 0, {}},
};

constexpr MenuItem kEdit[] = {
    {"&Cut\tShift+Del", 1201, 0, {}},   {"&Copy\tCntrl+Ins", 1202, 0, {}},
    {"&Paste\tShift+Ins", 1203, 0, {}}, {"&Delete\tDel", 1204, 0, {}},
    {"", 0, kMenuSeparator, {}},        {"&Notes\tCtrl+N", 1205, 0, {}},
    {"&Diary\tCtrl+D", 1206, 0, {}},    {"&People\tCtrl+P", 1155, 0, {}},
};

constexpr MenuItem kSelectTime[] = {{"&Prev\tShift+Tab", 1001, 0, {}}, {"&Next\tTab", 1000, 0, {}}};
constexpr MenuItem kSelectDay[] = {{"&Prev\tPgUp", 1301, 0, {}}, {"&Next\tPgDn", 1302, 0, {}}};
constexpr MenuItem kSelectMonth[] = {{"&Prev\tShift+PgUp", 1311, 0, {}},
                                     {"&Next\tShift+PgDn", 1312, 0, {}}};
constexpr MenuItem kSelectYear[] = {{"&Prev\tCtrl+PgUp", 1321, 0, {}},
                                    {"&Next\tCtrl+PgDn", 1322, 0, {}}};

constexpr MenuItem kSelect[] = {
    {"&Time", 0, 0, kSelectTime}, {"&Day", 0, 0, kSelectDay},      {"&Month", 0, 0, kSelectMonth},
    {"&Year", 0, 0, kSelectYear}, {"&Today\tCtrl+T", 1330, 0, {}},
};

constexpr MenuItem kHelp[] = {
    {"&Help\tF1", 1410, 0, {}},
    {"&Using Help", 1420, 0, {}},
    {"", 0, kMenuSeparator, {}},
    {"&About", 1430, 0, {}},
};

constexpr MenuItem kMenuBar[] = {
    {"&File", 0, 0, kFile},
    {"&Edit", 0, 0, kEdit},
    {"&Select", 0, 0, kSelect},
    {"&Help", 0, 0, kHelp},
};

// In this order: the first entry that matches a key wins.
constexpr Accelerator kAccelerators[] = {
    {Key::F4, 0, kAlt, 1154},        {Key::F1, 0, 0, 1410},
    {Key::Letter, 'N', kCtrl, 1205}, {Key::Letter, 'D', kCtrl, 1206},
    {Key::Letter, 'P', kCtrl, 1155}, {Key::Letter, 'T', kCtrl, 1330},
    {Key::PageUp, 0, kShift, 1311},  {Key::PageDown, 0, kShift, 1312},
    {Key::PageUp, 0, kCtrl, 1321},   {Key::PageDown, 0, kCtrl, 1322},
    {Key::PageUp, 0, 0, 1301},       {Key::PageDown, 0, 0, 1302},
    {Key::Tab, 0, 0, 1000},          {Key::Tab, 0, kShift, 1001},
    {Key::Delete, 0, kShift, 1201},  {Key::Insert, 0, kShift, 1203},
    {Key::Insert, 0, kCtrl, 1202},   {Key::Delete, 0, 0, 1204},
};
}  // namespace

const platform::MenuTemplate kVespriaMenu = kMenuBar;
const platform::AcceleratorTable kMenuAccs = kAccelerators;
