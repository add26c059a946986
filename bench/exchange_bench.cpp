// iCalendar export of 20 years of notes and diary days, and import of a
// 10,000-event file, each beside libical's bare parse of the same file, so
// the cost of our own work shows as a ratio. The data lives on a memory file
// system when there is one (/dev/shm): the import's atomic saves then cost
// no waiting on a disk, and what is measured is the work itself.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "calendar/clock.h"
#include "calendar/date.h"
#include "exchange/export_calendar.h"
#include "exchange/import_calendar.h"
#include "ical/owners.h"

namespace {

std::string MakeDirectory(const char* name) {
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  std::string pattern = (base / (std::string(name) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Removes the benchmark's data when the run ends.
struct Leftovers {
  std::string root;
  ~Leftovers() {
    std::error_code ec;
    if (!root.empty()) std::filesystem::remove_all(root, ec);
  }
} leftovers;

// 2006 to 2025: three notes a day and a 500-byte diary text every day
// (21,915 notes and 7,305 days).
const std::string& TwentyYears() {
  static const std::string data = [] {
    leftovers.root = MakeDirectory("vespria-bench-20y");
    const std::string directory = leftovers.root + "/VESPRDAT";
    std::filesystem::create_directories(directory);
    std::string text(480, 'x');
    text += ", one, two\r\nthree";
    for (int year = 2006; year <= 2025; ++year) {
      for (int month = 1; month <= 12; ++month) {
        std::string records;
        for (int day = 1; day <= calendar::YearMonth{year, month}.Days(); ++day) {
          char record[64];
          for (const char* note : {"8:30 AM Stand-up meeting", "12:00 PM Lunch with Anna",
                                   "6:45 PM Swimming, lane 4"}) {
            std::snprintf(record, sizeof record, "%02d%s\n", day, note);
            records += record;
          }
          char name[32];
          std::snprintf(name, sizeof name, "/%04d%02d%02d.DIA", year, month, day);
          Write(directory + name, text);
        }
        Write(directory + "/MN" + std::to_string(year) + std::to_string(month) + ".MDB", records);
      }
    }
    return directory;
  }();
  return data;
}

std::string ExportedTwentyYears() {
  std::string text;
  if (!exchange::BuildCalendarText(TwentyYears(), {}, text).ok) std::abort();
  return text;
}

// 10,000 events in 2026 and 2027, each at an hour of its own.
const std::string& TenThousandEvents() {
  static const std::string text = [] {
    std::string calendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//EN\r\n";
    for (int i = 0; i < 10000; ++i) {
      const int dayNumber = i / 14;  // 14 events a day, at 6 AM to 7 PM
      int year = 2026;
      int month = 1;
      int day = 1 + dayNumber;
      while (day > calendar::YearMonth{year, month}.Days()) {
        day -= calendar::YearMonth{year, month}.Days();
        if (++month > 12) month = 1, ++year;
      }
      char event[256];
      std::snprintf(event, sizeof event,
                    "BEGIN:VEVENT\r\nUID:bench-%d@example.org\r\nDTSTAMP:20260101T000000Z\r\n"
                    "DTSTART:%04d%02d%02dT%02d1500\r\nDURATION:PT30M\r\nSUMMARY:Event number %d\r\n"
                    "END:VEVENT\r\n",
                    i, year, month, day, 6 + i % 14, i);
      calendar += event;
    }
    return calendar + "END:VCALENDAR\r\n";
  }();
  return text;
}

void BareParse(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    const ical::Component parsed(icalparser_parse_string(text.c_str()));
    benchmark::DoNotOptimize(parsed.get());
  }
}

void BM_ExportTwentyYears(benchmark::State& state) {
  TwentyYears();  // made before the clock runs
  for (auto _ : state) {
    std::string text;
    const exchange::ExportResult result = exchange::BuildCalendarText(TwentyYears(), {}, text);
    if (!result.ok || result.notes != 21915 || result.days != 7305) std::abort();
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_ExportTwentyYears)->Unit(benchmark::kMillisecond);

void BM_BareParseOfTheExport(benchmark::State& state) {
  BareParse(state, ExportedTwentyYears());
}
BENCHMARK(BM_BareParseOfTheExport)->Unit(benchmark::kMillisecond);

void BM_ImportTenThousandEvents(benchmark::State& state) {
  calendar::SetFixedClock(calendar::LocalClock{{2026, 12, 17}, calendar::Weekday::Thursday, 9, 0});
  exchange::ImportOptions options;
  options.period = calendar::Period{{2026, 1, 1}, {2027, 12, 31}};
  const std::string root = MakeDirectory("vespria-bench-import");
  TenThousandEvents();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(root + "/VESPRDAT");
    state.ResumeTiming();
    const exchange::ImportSummary summary =
        exchange::ImportCalendarText(root + "/VESPRDAT", TenThousandEvents(), options);
    if (!summary.ok || summary.notesAdded != 10000) std::abort();
  }
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_ImportTenThousandEvents)->Unit(benchmark::kMillisecond);

void BM_BareParseOfTheTenThousand(benchmark::State& state) {
  BareParse(state, TenThousandEvents());
}
BENCHMARK(BM_BareParseOfTheTenThousand)->Unit(benchmark::kMillisecond);

}  // namespace
