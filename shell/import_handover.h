#pragma once
#include <QString>

// A second start with a calendar file (`vespria FILE.ics`) while the window
// runs on the same data directory hands the file to that window over the
// session bus, where its import is offered (WindowDayService::OfferImport).
inline constexpr const char* kOfferImportMethod = "OfferImport";

// file and dataDirectory are absolute. True when the running window took the
// file. A window that is still starting (two files opened at once, each
// starting Vespria) is waited for a few seconds.
bool HandImportToRunningWindow(const QString& file, const QString& dataDirectory);
