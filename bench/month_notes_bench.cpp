// Loading and saving a month of 1000 notes, each beside a plain read or write
// of the same bytes, so the cost of parsing and of the atomic save shows as a
// ratio. Every benchmark runs in a temporary directory of its own.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calendar/calendar_cursor.h"
#include "notes/month_notes_file.h"
#include "notes/note_time.h"
#include "notes/notes_store.h"
#include "notes/schedule.h"
#include "storage/data_directory.h"

using namespace calendar;
using namespace notes;

namespace {

constexpr int kBenchNotes = 1000;

// Makes a temporary directory the current one for the life of the object.
class TempDirectory {
 public:
  TempDirectory() : old_(std::filesystem::current_path()) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vespria-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) std::abort();
    path_ = pattern;
  }
  ~TempDirectory() {
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::filesystem::path old_;
  std::filesystem::path path_;
};

CalendarState March1995() {
  CalendarState state;
  state.cursor.year = 1995;
  state.cursor.month = 3;
  return state;
}

// 1000 notes spread over the month: 32 or 33 a day, of 30 to 39 characters.
void FillMonth(NotesStore& store, CalendarState& state) {
  EmptyNotes(store);
  EntryBuffers entry;
  for (int n = 0; n < kBenchNotes; ++n) {
    state.cursor.day = static_cast<int16_t>(1 + n % 31);
    const int slotOfDay = 7 * 12 + (n / 31) * 5 % 170;  // from 7:00 AM on
    SetEntryTime(entry, TimeText(slotOfDay / 12, slotOfDay % 12 * 5 + n % 5));
    SetEntryNote(entry, "Meeting about item " + std::to_string(n) + " room B");
    if (StoreNote(store, state, entry) != StoreResult::Stored) std::abort();
  }
  MarkNotesChanged(store, state.cursor.ShownMonth());
}

std::string ReadBytes(const std::string& path) {
  std::string bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) std::abort();
  char chunk[16384];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  std::fclose(file);
  return bytes;
}

void WriteBytes(const std::string& path, const std::string& bytes, bool sync) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fflush(file);
  if (sync) fsync(fileno(file));
  std::fclose(file);
}

// Writes the month's file once; returns its bytes.
std::string PrepareMonthFile(NotesStore& store) {
  CalendarState state = March1995();
  FillMonth(store, state);
  if (!SaveMonthNotes(store, storage::kDefaultDataDirectory).ok) std::abort();
  return ReadBytes(MonthNotesFileName(storage::kDefaultDataDirectory, {1995, 3}));
}

void BM_LoadMonthNotes(benchmark::State& bench) {
  TempDirectory directory;
  auto store = std::make_unique<NotesStore>();
  const std::string bytes = PrepareMonthFile(*store);
  CalendarState state = March1995();
  for (auto _ : bench) {
    state.notesLoadPending = 1;
    if (!LoadMonthNotes(*store, state, storage::kDefaultDataDirectory).ok) std::abort();
    benchmark::DoNotOptimize(store->lastTextIndex);
  }
  if (store->lastTextIndex != kBenchNotes - 1) bench.SkipWithError("notes lost");
  bench.SetBytesProcessed(bench.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadMonthNotes);

void BM_PlainReadOfTheSameBytes(benchmark::State& bench) {
  TempDirectory directory;
  auto store = std::make_unique<NotesStore>();
  const std::string bytes = PrepareMonthFile(*store);
  const std::string path = MonthNotesFileName(storage::kDefaultDataDirectory, {1995, 3});
  for (auto _ : bench) {
    std::string read = ReadBytes(path);
    benchmark::DoNotOptimize(read.data());
  }
  bench.SetBytesProcessed(bench.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_PlainReadOfTheSameBytes);

void BM_SaveMonthNotes(benchmark::State& bench) {
  TempDirectory directory;
  auto store = std::make_unique<NotesStore>();
  auto filled = std::make_unique<NotesStore>();
  const std::string bytes = PrepareMonthFile(*store);
  CalendarState state = March1995();
  FillMonth(*filled, state);
  for (auto _ : bench) {
    bench.PauseTiming();
    *store = *filled;  // a save empties the store
    bench.ResumeTiming();
    if (!SaveMonthNotes(*store, storage::kDefaultDataDirectory).ok)
      bench.SkipWithError("save failed");
  }
  bench.SetBytesProcessed(bench.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_SaveMonthNotes);

void PlainWrite(benchmark::State& bench, bool sync) {
  TempDirectory directory;
  auto store = std::make_unique<NotesStore>();
  const std::string bytes = PrepareMonthFile(*store);
  const std::string path = MonthNotesFileName(storage::kDefaultDataDirectory, {1995, 3});
  for (auto _ : bench) WriteBytes(path, bytes, sync);
  bench.SetBytesProcessed(bench.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_PlainWriteOfTheSameBytes(benchmark::State& bench) {
  PlainWrite(bench, false);
}
BENCHMARK(BM_PlainWriteOfTheSameBytes);

// The save syncs its temporary file before the rename; this is the plain
// write that pays for the same sync.
void BM_PlainSyncedWriteOfTheSameBytes(benchmark::State& bench) {
  PlainWrite(bench, true);
}
BENCHMARK(BM_PlainSyncedWriteOfTheSameBytes);

}  // namespace
