// Any bytes as the events file: it is loaded (or refused with its name), a
// few days and a month of occurrences are listed, a note is added and the
// file saved into a temporary directory and loaded again. Never a crash,
// never a hang: rules are walked a bounded number of steps.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "notes/events_edit.h"
#include "notes/events_file.h"
#include "notes/occurrences.h"

using namespace notes;

namespace {

using fuzzing::Check;

const std::string& DataDirectory() { return fuzzing::ScratchFolder("events"); }

std::size_t ListSome(const EventsStore& store) {
  std::size_t count = 0;
  for (const calendar::Date day : {calendar::Date{2024, 1, 10}, calendar::Date{2024, 2, 29},
                                   calendar::Date{2026, 12, 31}, calendar::Date{2100, 2, 29}}) {
    for (const Occurrence& o : OccurrencesOn(store, day)) {
      Check(o.date == day);
      Check(o.dayOfSpan >= 1 && o.dayOfSpan <= o.spanDays);
      ++count;
    }
  }
  count += OccurrencesIn(store, {2024, 1, 1}, {2024, 1, 31}).size();
  EventsProblems(store);
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = EventsFileName(DataDirectory());
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Check(static_cast<bool>(out));
  }
  EventsStore store;
  const EventsResult load = LoadEvents(store, DataDirectory());
  if (!load.ok) {
    Check(store.unreadable && load.error.find(path) != std::string::npos);
    store.MarkChanged();
    const EventsResult save = SaveEvents(store, DataDirectory());
    Check(!save.ok);  // never over a file it could not read
    return 0;
  }
  ListSome(store);

  EventNote note;
  note.date = {2024, 1, 10};
  note.hour = 9;
  note.text = "Fuzz";
  note.repeat = RepeatChoice::EveryWeek;
  const EventEdit added = AddEventNote(store, note);
  store.MarkChanged();
  const EventsResult save = SaveEvents(store, DataDirectory());
  Check(save.ok);

  EventsStore again;
  Check(LoadEvents(again, DataDirectory()).ok);
  const std::size_t before = ListSome(store);
  Check(ListSome(again) == before);
  if (added.ok) {
    bool found = false;
    for (const Occurrence& o : OccurrencesOn(again, {2024, 1, 17})) found = found || o.uid == added.uid;
    Check(found);
  }
  return 0;
}
