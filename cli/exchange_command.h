#pragma once
#include <string>

namespace cli {

// Exit statuses of `vespria --export` and `vespria --import`.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;        // the message says why
inline constexpr int kExitBadArguments = 2;  // such as a date that is none

struct [[nodiscard]] CommandOutcome {
  int status = kExitDone;
  std::string output;  // for standard output: the summary
  std::string error;   // for standard error: why it failed
};

// The period options as typed: YYYY-MM-DD or empty.
struct PeriodArguments {
  std::string from;
  std::string to;
};

// --export FILE: reads only, so it runs beside an open calendar window.
CommandOutcome RunExport(const std::string& dataDirectory, const std::string& file,
                         const PeriodArguments& period, int minuteStep);

// --import FILE: holds the data directory's lock for its whole run and
// refuses while the calendar window (or another import) holds it.
CommandOutcome RunImport(const std::string& dataDirectory, const std::string& file,
                         const PeriodArguments& period);

}  // namespace cli
