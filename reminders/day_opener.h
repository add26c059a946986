#pragma once
#include <QDBusConnection>
#include <QString>

#include "reminders/rules/local_time.h"
#include "resources/app_names.h"

// How a notification's "Open" reaches the calendar window. A running window
// owns kWindowService on the session bus and answers ShowDay(date, data
// directory): true when it shows that data directory and went to the day.
// With no such window, the program is started as `vespria --day YYYY-MM-DD`
// in the directory that holds the data directory.
namespace reminders {

inline constexpr const char* kWindowService = id::app::kAppId;
inline constexpr const char* kWindowPath = id::app::kObjectPath;
inline constexpr const char* kWindowInterface = id::app::kAppId;
inline constexpr const char* kShowDayMethod = "ShowDay";

// The program to start for the window: `vespria` beside this agent program
// (else on PATH), unless the environment names another (tests point it at a
// stand-in).
QString WindowProgram();

// Shows day in the window of dataDirectory, starting the window when none
// answers. False when the window could neither be asked nor started.
bool OpenDay(QDBusConnection bus, const calendar::Date& day, const QString& dataDirectory);

}  // namespace reminders
