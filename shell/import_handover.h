#pragma once
#include <QString>
#include <string>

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

// What a second start tells when the running window did not take file: why
// the file is none to import (problem, from CalendarFileProblem), or, with
// no problem, that the window open on dataDirectory could not be reached.
std::string HandOverFailure(const QString& file, const QString& problem,
                            const std::string& dataDirectory);
