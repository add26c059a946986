#pragma once
#include <QString>

// A second start with a calendar file (`vespria FILE.ics`) while the window
// runs on the same data directory hands the file to that window over the
// session bus, where its import is offered (WindowDayService::OfferImport).
inline constexpr const char* kOfferImportMethod = "OfferImport";

// Why a path given from outside (a second start, the session bus) is no file
// to offer for import: "it is not there", "it is not a file", "it cannot be
// read"; "" when it is an absolute path to a readable regular file. The
// import's reading checks again (size, a file swapped meanwhile).
QString CalendarFileProblem(const QString& file);

// file and dataDirectory are absolute. True when the running window took the
// file. A window that is still starting (two files opened at once, each
// starting Vespria) is waited for a few seconds.
bool HandImportToRunningWindow(const QString& file, const QString& dataDirectory);
