#pragma once
#include <optional>
#include <string>

#include "calendar/period.h"
#include "notes/schedule_settings.h"

namespace exchange {

struct ExportOptions {
  std::optional<calendar::Period> period;  // none: everything in the data directory
  // Each note's event lasts one step of the schedule (its DURATION).
  int minuteStep = notes::ScheduleSettings{}.minuteStep;
};

struct [[nodiscard]] ExportResult {
  bool ok = true;
  std::string error;      // why nothing was written; empty when ok
  int notes = 0;          // events written, one per note
  int repeatingNotes = 0; // repeating notes written, each one VEVENT with its changed days
  int allDayNotes = 0;    // all-day notes written that do not repeat
  int days = 0;           // journal entries written, one per diary day
  int shortenedDays = 0;  // day files longer than the diary holds: their first 63,999 bytes went
  // Notes, days and repeating or all-day notes on dates other calendars
  // lack (29 February 1900, 2100, ...: the calendar has a leap day every
  // fourth year): left out.
  int datesLeftOut = 0;
};

// One VCALENDAR: first the repeating and all-day notes of the events file
// that show in the period, as that file holds them (export_events.h), with
// the VTIMEZONEs they use; then a VEVENT per note and a VJOURNAL per diary
// day of the period, in date order. A note's event: DTSTART its day and time
// as a floating time, DURATION the minute step, SUMMARY its note part. A
// day's entry: DTSTART;VALUE=DATE and DESCRIPTION its text (LF line ends).
// Both carry the stable UIDs of ical/uids.h. Reads only; a month, day or
// events file that cannot be read fails the whole export.
ExportResult BuildCalendarText(const std::string& dataDirectory, const ExportOptions& options,
                               std::string& text);

// The same, written to outputPath atomically: the file is whole or not there.
ExportResult ExportCalendar(const std::string& dataDirectory, const ExportOptions& options,
                            const std::string& outputPath);

// "Exported 120 notes and 35 diary days to FILE." (with "3 repeating notes,
// 2 all-day notes" among them when there are any) and what was left out.
std::string ExportSummaryText(const ExportResult& result, const std::string& outputPath);

}  // namespace exchange
