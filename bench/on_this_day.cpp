// on_this_day: times "On this day" over a data directory, as the diary window
// and Edit, On This Day... make it, and prints the lines and the time.
//
//   on_this_day DIR YYYY-MM-DD [ROUNDS=20]
#include "diary/on_this_day.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "calendar/date.h"
#include "notes/recalled_notes.h"

// Each recall gets a timed loop of its own, and the lines are printed only after both, so output
// to the terminal counts in neither time.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: on_this_day DIR YYYY-MM-DD [ROUNDS]\n", stderr);
    return 2;
  }
  const std::optional<calendar::Date> day = calendar::ParseIsoDate(argv[2]);
  // atoi gives 0 for text that is no number, so a ROUNDS of "abc" fails the test below, which also
  // keeps the means from dividing by zero.
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 20;
  if (!day || rounds < 1) {
    std::fputs("usage: on_this_day DIR YYYY-MM-DD [ROUNDS]\n", stderr);
    return 2;
  }
  const std::string directory = argv[1];
  auto block = std::make_unique<diary::DiaryTextBlock>();
  auto scratch = std::make_unique<notes::NotesStore>();
  using Clock = std::chrono::steady_clock;

  diary::RecalledTexts texts;
  const Clock::time_point diaryStart = Clock::now();
  // Each round replaces the last result, so the printed lines come from the final round while the
  // time is averaged over all of them.
  for (int i = 0; i < rounds; ++i) texts = diary::RecallDiaryTexts(directory, *day, *block);
  const double diaryMs =
      std::chrono::duration<double, std::milli>(Clock::now() - diaryStart).count() / rounds;

  notes::RecalledNotes notes;
  const Clock::time_point notesStart = Clock::now();
  // The variable does not hide the namespace here: before :: only namespaces, types and templates
  // are looked up.
  for (int i = 0; i < rounds; ++i) notes = notes::RecallNotes(*scratch, directory, *day);
  const double notesMs =
      std::chrono::duration<double, std::milli>(Clock::now() - notesStart).count() / rounds;

  for (const diary::RecalledText& text : texts.days) std::printf("%s\n", text.line.c_str());
  for (const notes::RecalledNote& note : notes.notes) std::printf("%s\n", note.line.c_str());
  std::printf("diary: %zu days in %.2f ms; notes: %zu notes in %.2f ms (mean of %d)\n",
              texts.days.size(), diaryMs, notes.notes.size(), notesMs, rounds);
  return 0;
}
