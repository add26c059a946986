/*
 * Runs --export and --import from their typed options to an exit status and the text for each
 * output stream, printing nothing itself. Both settle the period first, so a bad date ends the run
 * with kExitBadArguments before the calendar's data is touched. The export then goes ahead without
 * a lock, as it only reads, while the import must hold the directory's lock before it writes.
 * Failures after that point give kExitFailed.
 */
#include "cli/exchange_command.h"

#include <optional>
#include <tuple>

#include "calendar/clock.h"
#include "calendar/date.h"
#include "cli/data_in_use.h"
#include "exchange/export_calendar.h"
#include "exchange/import_calendar.h"
#include "storage/data_directory_lock.h"

namespace cli {

using namespace exchange;

namespace {

// The period of the options, each end falling back to its default; an
// error text for a date that is none or an end before the start.
std::optional<calendar::Period> ReadPeriod(const PeriodArguments& arguments,
                                           const calendar::Period& defaults, std::string& error) {
  calendar::Period period = defaults;
  // end points into period, so assigning through it replaces the default; an empty text leaves
  // that end alone.
  for (auto [text, end, name] : {std::tuple{&arguments.from, &period.from, "--from"},
                                 std::tuple{&arguments.to, &period.to, "--to"}}) {
    if (text->empty()) continue;
    const std::optional<calendar::Date> date = calendar::ParseIsoDate(*text);
    if (!date || !calendar::IsCalendarDate(*date)) {
      error = std::string("vespria: ") + name + " " + *text +
              " is no date: give YYYY-MM-DD, a day of the years 1000 to 9999.\n";
      return std::nullopt;
    }
    *end = *date;
  }
  // Tested after the defaults are in place, so one typed end can clash with the other's default:
  // an import with only --to, set two years back, ends before its default start of one year back.
  // Equal ends pass as a single day.
  if (period.to < period.from) {
    error = "vespria: the period ends (--to) before it begins (--from).\n";
    return std::nullopt;
  }
  return period;
}

const calendar::Period kEverything{{calendar::kFirstYear, 1, 1}, {calendar::kLastYear, 12, 31}};

}  // namespace

CommandOutcome RunExport(const std::string& dataDirectory, const std::string& file,
                         const PeriodArguments& arguments, int minuteStep) {
  CommandOutcome outcome;
  ExportOptions options;
  options.minuteStep = minuteStep;
  // kEverything only fills the end left out: --from 2027-01-05 alone runs to December 31 of
  // kLastYear. With neither typed, no period is set here.
  if (!arguments.from.empty() || !arguments.to.empty()) {
    options.period = ReadPeriod(arguments, kEverything, outcome.error);
    if (!options.period) {
      outcome.status = kExitBadArguments;
      return outcome;
    }
  }
  const ExportResult result = ExportCalendar(dataDirectory, options, file);
  if (!result.ok) {
    outcome.status = kExitFailed;
    outcome.error = "vespria: " + ExportSummaryText(result, file) + "\n";
    return outcome;
  }
  outcome.output = ExportSummaryText(result, file) + "\n";
  return outcome;
}

CommandOutcome RunImport(const std::string& dataDirectory, const std::string& file,
                         const PeriodArguments& arguments) {
  CommandOutcome outcome;
  ImportOptions options;
  options.period = ReadPeriod(
      arguments, calendar::DefaultImportPeriod(calendar::ReadLocalClock().date), outcome.error);
  if (!options.period) {
    outcome.status = kExitBadArguments;
    return outcome;
  }

  // A named local, so the lock lasts until the function returns and covers the whole import; a
  // temporary would be gone before ImportCalendar starts.
  const storage::DataDirectoryLock lock(dataDirectory);
  if (const std::optional<std::string> refusal =
          LockRefusal(lock, {"nothing was imported", "another import",
                             "Close the window and import again, or use File, Import... in it."})) {
    outcome.status = kExitFailed;
    outcome.error = "vespria: " + *refusal + "\n";
    return outcome;
  }
  const ImportSummary summary = ImportCalendar(dataDirectory, file, options);
  const std::string text = "Import of " + file + ":\n" + ImportSummaryText(summary);
  if (!summary.ok) {
    outcome.status = kExitFailed;
    outcome.error = "vespria: " + text;
    return outcome;
  }
  outcome.output = text;
  return outcome;
}

}  // namespace cli
