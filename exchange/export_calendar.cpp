/*
 * Turns the notes and diary days of a data directory into one iCalendar text and, through
 * ExportCalendar, a file. BuildCalendarText puts in the zones and events that
 * ChooseEventsForExport picks, then walks months and diary days in date order, with Writer adding
 * a VEVENT per note and a VJOURNAL per day. The counts and the first error gather in one
 * ExportResult that Writer refers to; a failed read ends the walk at once. ExportSummaryText later
 * puts that result into words.
 */
#include "exchange/export_calendar.h"

#include <ctime>
#include <memory>
#include <vector>

#include "calendar/date.h"
#include "calendar/other_calendars.h"
#include "diary/diary_file_name.h"
#include "diary/diary_text.h"
#include "exchange/export_events.h"
#include "exchange/import_summary.h"
#include "ical/uids.h"
#include "ical/owners.h"
#include "ical/times.h"
#include "notes/clipboard_rules.h"
#include "notes/month_notes_file.h"
#include "notes/note_time.h"
#include "notes/note_walk.h"
#include "storage/atomic_write.h"
#include "storage/data_files.h"
#include "storage/text_encoding.h"
#include "storage/utf8_text.h"

namespace exchange {

namespace {

constexpr const char* kProductId = "-//Vespria//Vespria calendar//EN";

// Borrows the calendar and the result; both must outlive it. Counts raised here land directly in
// the result that BuildCalendarText returns.
struct Writer {
  icalcomponent* calendar;
  icaltimetype stamp;
  int minuteStep;
  ExportResult& result;

  void AddNote(const calendar::Date& date, int hour, int minute, const std::string& summary) {
    icalcomponent* event = icalcomponent_new_vevent();
    icalcomponent_add_property(event,
                               icalproperty_new_uid(ical::NoteUid(date, hour, minute).c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event,
                               icalproperty_new_dtstart(ical::FloatingTime(date, hour, minute)));
    // The length is given in seconds: a minuteStep of 15 makes 900, a quarter of an hour. A note
    // has no end of its own, so each one lasts one step.
    icalcomponent_add_property(event,
                               icalproperty_new_duration(icaldurationtype_from_int(minuteStep * 60)));
    icalcomponent_add_property(event,
                               icalproperty_new_summary(storage::ValidUtf8(summary).c_str()));
    // The calendar takes the event over here and frees it with itself, so it must not be freed
    // separately.
    icalcomponent_add_component(calendar, event);
    ++result.notes;
  }

  void AddDay(const calendar::Date& date, std::string_view text) {
    icalcomponent* journal = icalcomponent_new_vjournal();
    icalcomponent_add_property(journal, icalproperty_new_uid(ical::DiaryUid(date).c_str()));
    icalcomponent_add_property(journal, icalproperty_new_dtstamp(stamp));
    // A date without a time: the entry belongs to the day as a whole, unlike a note's start.
    icalcomponent_add_property(journal, icalproperty_new_dtstart(ical::DateValue(date)));
    icalcomponent_add_property(
        journal,
        icalproperty_new_description(storage::ValidUtf8(storage::ToLineFeeds(text)).c_str()));
    icalcomponent_add_component(calendar, journal);
    ++result.days;
  }
};

// True when the month and the period share at least one date, so the caller must still check each
// note's own date.
bool MonthInPeriod(const calendar::YearMonth& month,
                   const std::optional<calendar::Period>& period) {
  if (!period) return true;
  const calendar::Date first{month.year, month.month, 1};
  // Day 31 serves for every month, since it only bounds a comparison: 31 February still sorts
  // before 1 March. For a period of 10 March to 5 April, March and April pass and May fails, its
  // first day being after the end.
  const calendar::Date last{month.year, month.month, 31};
  return !(last < period->from || period->to < first);
}

bool AddMonthNotes(Writer& writer, notes::NotesStore& store, const std::string& dataDirectory,
                   const calendar::YearMonth& month,
                   const std::optional<calendar::Period>& period) {
  const notes::FileResult read = notes::LoadMonthNotes(store, dataDirectory, month);
  if (!read.ok) {
    writer.result.error = "The notes could not be read from " + read.fileName + ":\n" + read.error;
    return false;
  }
  notes::ForEachNote(store, 1, month.Days(), [&](const notes::FiledText& filed) {
    const calendar::Date date{month.year, month.month, filed.day};
    // These returns only go on to the next note. The period is checked first, so datesLeftOut
    // counts nothing outside it; it rises once per note, twice for two notes on one such date.
    if (period && !period->Contains(date)) return;
    if (!calendar::OthersHave(date)) {
      ++writer.result.datesLeftOut;
      return;
    }
    const notes::TimeOfDay time = filed.Time();
    writer.AddNote(date, time.hour, time.minute, notes::NotePartOfLine(filed.note));
  });
  return true;
}

// False only when a file is there but cannot be read, with the error set; a day with nothing to
// export returns true and the walk goes on.
bool AddDiaryDay(Writer& writer, diary::DiaryTextBlock& block, const std::string& dataDirectory,
                 const calendar::Date& date) {
  const std::string path = diary::MakeDiaryFileName(dataDirectory, date);
  const diary::DiaryLoad load = diary::LoadDiaryText(path, block);
  if (load.status == diary::DiaryReadStatus::Failed) {
    writer.result.error = load.error;
    return false;
  }
  if (load.status == diary::DiaryReadStatus::Missing) return true;
  // A day file holds Windows-1252, or UTF-8 after its mark; the mark alone
  // is a day without text, as the empty file is.
  const std::string text = storage::FileTextToUtf8(diary::DiaryText(block));
  // Checked before the calendars' dates, so an empty day is not reported as left out.
  if (text.empty()) return true;
  if (!calendar::OthersHave(date)) {
    ++writer.result.datesLeftOut;
    return true;
  }
  if (load.shortened) ++writer.result.shortenedDays;
  writer.AddDay(date, text);
  return true;
}

// Expects error to be set already. The counts gathered up to the failure stay in the result.
ExportResult Failed(ExportResult& result) {
  result.ok = false;
  return result;
}

}  // namespace

ExportResult BuildCalendarText(const std::string& dataDirectory, const ExportOptions& options,
                               std::string& text) {
  ExportResult result;
  const ical::Component calendar(icalcomponent_new_vcalendar());
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
  Writer writer{calendar.get(),
                icaltime_from_timet_with_zone(std::time(nullptr), 0, icaltimezone_get_utc_timezone()),
                options.minuteStep, result};

  // The repeating and all-day notes first, after the zones they use.
  EventsExport events = ChooseEventsForExport(dataDirectory, options.period, writer.stamp);
  if (!events.ok) {
    result.error = events.error;
    return Failed(result);
  }
  // release() gives up ownership as the calendar takes it; keeping it would free the component
  // twice.
  for (ical::Component& zone : events.zones)
    icalcomponent_add_component(calendar.get(), zone.release());
  for (ical::Component& event : events.events)
    icalcomponent_add_component(calendar.get(), event.release());
  // Must come before the walk: notes is assigned here and then raised by AddNote, so assigning
  // later would lose the notes counted there.
  result.repeatingNotes = events.repeating;
  result.allDayNotes = events.allDay;
  result.notes = events.timed;
  result.datesLeftOut = events.datesLeftOut;

  // Each store is large: one of each for the whole export.
  const auto store = std::make_unique<notes::NotesStore>();
  const auto block = std::make_unique<diary::DiaryTextBlock>();
  const storage::DataFiles files = storage::ListDataFiles(dataDirectory);
  // One iterator runs through all the loops below, merging the two lists, which relies on both
  // being in ascending order. With months March and May and days 2 February, 10 March and 4 April,
  // the order is 2 February, March's notes, 10 March, 4 April, May's notes.
  auto day = files.days.begin();
  // Month by month, each month's notes before its days.
  for (const calendar::YearMonth& month : files.months) {
    for (; day != files.days.end() && day->Month() < month; ++day) {
      if (options.period && !options.period->Contains(*day)) continue;
      if (!AddDiaryDay(writer, *block, dataDirectory, *day)) return Failed(result);
    }
    // Stands after the loop over days, so a month outside the period still lets the earlier days
    // through.
    if (!MonthInPeriod(month, options.period)) continue;
    if (!AddMonthNotes(writer, *store, dataDirectory, month, options.period)) return Failed(result);
  }
  // The days of the last month and after it, or all of them when no month has notes.
  for (; day != files.days.end(); ++day) {
    if (options.period && !options.period->Contains(*day)) continue;
    if (!AddDiaryDay(writer, *block, dataDirectory, *day)) return Failed(result);
  }
  // The library hands over this string for the caller to free, which Buffer does once it is
  // copied. text is assigned only here, so a failed export leaves it as it was.
  const ical::Buffer written(icalcomponent_as_ical_string_r(calendar.get()));
  text = written ? written.get() : "";
  return result;
}

ExportResult ExportCalendar(const std::string& dataDirectory, const ExportOptions& options,
                            const std::string& outputPath) {
  std::string text;
  ExportResult result = BuildCalendarText(dataDirectory, options, text);
  // Leaving before the write keeps a file already at outputPath untouched when the data could not
  // be read.
  if (!result.ok) return result;
  const storage::FileWrite write = storage::WriteFileAtomically(outputPath, text);
  if (!write.ok()) {
    result.ok = false;
    result.error = "The calendar could not be written: " + storage::Describe(*write.failure);
  }
  return result;
}

std::string ExportSummaryText(const ExportResult& result, const std::string& outputPath) {
  if (!result.ok) return result.error + "\nNothing was exported.";
  std::string text;
  // The short sentence serves an export without repeating or all-day notes; otherwise those kinds
  // are listed, each only when it occurs.
  if (result.repeatingNotes + result.allDayNotes == 0) {
    text = "Exported " + std::to_string(result.notes) + " notes and " +
           std::to_string(result.days) + " diary days to " + outputPath + ".";
  } else {
    std::vector<std::string> counts{CountText(result.notes, "note", "notes")};
    if (result.repeatingNotes > 0) {
      counts.push_back(CountText(result.repeatingNotes, "repeating note", "repeating notes"));
    }
    if (result.allDayNotes > 0) {
      counts.push_back(CountText(result.allDayNotes, "all-day note", "all-day notes"));
    }
    counts.push_back(CountText(result.days, "diary day", "diary days"));
    text = "Exported ";
    for (std::size_t i = 0; i < counts.size(); ++i) {
      // The last entry is joined with "and", the others with commas: three entries read "a, b and
      // c", two read "a and b".
      if (i > 0) text += i + 1 == counts.size() ? " and " : ", ";
      text += counts[i];
    }
    text += " to " + outputPath + ".";
  }
  if (result.datesLeftOut > 0) {
    text += "\n" + calendar::LeftOutText(result.datesLeftOut);
  }
  if (result.shortenedDays > 0) {
    text += "\n" + std::to_string(result.shortenedDays) +
            " diary days hold more than the diary shows: their first 63,999 bytes were exported.";
  }
  return text;
}

}  // namespace exchange
