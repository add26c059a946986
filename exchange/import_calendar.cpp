/*
 * Runs an import from parsed calendar to saved notes, and its preview along the same path. The
 * calendar is planned against a period, the list of events imported before is loaded, the plan is
 * filed, and the list is saved last. A refusal at any step before filing returns with nothing
 * written.
 */
#include "exchange/import_calendar.h"

#include "calendar/clock.h"
#include "notes/calendar_file.h"
#include "exchange/import_filing.h"
#include "exchange/import_plan.h"
#include "exchange/imported_uids.h"
#include "storage/data_directory.h"
#include "storage/data_file_names.h"

namespace exchange {

namespace {

// Files the calendar, or with dryRun only notes in it what would be filed.
ImportSummary ImportParsed(const std::string& dataDirectory, const notes::ParsedCalendar& parsed,
                           const ImportOptions& options, ImportPreview* dryRun = nullptr) {
  ImportSummary summary;
  if (!parsed.ok()) {
    summary.Refuse(parsed.error);
    return summary;
  }
  // Today's default is worked out even when a period is given, since value_or evaluates its
  // argument first.
  const calendar::Period period =
      options.period.value_or(calendar::DefaultImportPeriod(calendar::ReadLocalClock().date));
  ImportPlan plan = PlanImport(parsed, period, summary);
  if (!summary.ok) return summary;

  ImportedUids uids;
  std::optional<storage::Failure> failure;
  // Loaded before filing, because without the list events imported earlier could not be recognised
  // and might be added twice.
  if (!uids.Load(dataDirectory, failure)) {
    summary.Refuse("The list of events imported before could not be read: " +
                   storage::Describe(*failure) + "\nNothing was imported.");
    return summary;
  }
  FilePlan(dataDirectory, plan, uids, summary, dryRun);
  // Saved even when filing ended in a refusal, so that keys already recorded are kept. A dry run
  // can add keys as well, but they stay in memory.
  if (uids.Changed() && dryRun == nullptr) {
    if (const storage::Status saved = uids.Save(dataDirectory); !saved.ok()) {
      const std::string why = "The list of imported events could not be saved: " +
                              storage::Describe(*saved.failure) +
                              "\nThe notes and days are saved; importing the same file again "
                              "may add some of them twice.";
      // An earlier refusal stays in front, and the failed save is added below it.
      summary.Refuse(summary.ok ? why : summary.error + "\n" + why);
    }
  }
  return summary;
}

}  // namespace

ImportSummary ImportCalendar(const std::string& dataDirectory, const std::string& inputPath,
                             const ImportOptions& options) {
  return ImportParsed(dataDirectory, notes::ReadCalendarFile(inputPath), options);
}

ImportSummary ImportCalendarText(const std::string& dataDirectory, std::string_view text,
                                 const ImportOptions& options) {
  return ImportParsed(dataDirectory, notes::ParseCalendarText(text), options);
}

ImportPreview PreviewImportText(const std::string& dataDirectory, std::string_view text,
                                const ImportOptions& options) {
  ImportPreview preview;
  // The import fills the preview through the pointer and returns its summary separately; Finish
  // runs once both are in place.
  preview.summary = ImportParsed(dataDirectory, notes::ParseCalendarText(text), options, &preview);
  preview.Finish();
  return preview;
}

}  // namespace exchange
