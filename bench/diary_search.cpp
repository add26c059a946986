// diary_search: runs the diary search over a data directory to the end of its
// period in one process, as the diary window's search and its "Again" presses
// would, and prints every day it finds. For timing the search beside grep.
//
//   diary_search DIR YYYY-MM-DD MONTHS back|forward PHRASE1 [PHRASE2] [--both]
//
// Exit status as grep's: 0 when a day was found, 1 when none, 2 on a usage error.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "diary/search.h"

using namespace diary;

namespace {

int Usage() {
  std::fputs(
      "usage: diary_search DIR YYYY-MM-DD MONTHS back|forward PHRASE1 [PHRASE2] [--both]\n"
      "  Searches the day files of DIR from the day next to the date, MONTHS months\n"
      "  (1 to 240) back or forward; --both needs both phrases on the same day.\n",
      stderr);
  return 2;
}

bool ParseDate(const char* text, calendar::Date& date) {
  char rest = '\0';
  return std::sscanf(text, "%d-%d-%d%c", &date.year, &date.month, &date.day, &rest) == 3 &&
         IsDiaryDate(date);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  bool both = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--both") == 0) {
      both = true;
    } else {
      args.emplace_back(argv[i]);
    }
  }
  if (args.size() < 5 || args.size() > 6) return Usage();

  calendar::Date openingDay;
  if (!ParseDate(args[1].c_str(), openingDay)) return Usage();
  char* end = nullptr;
  const long months = std::strtol(args[2].c_str(), &end, 10);
  if (*end != '\0' || months < 1 || months > 240) return Usage();
  if (args[3] != "back" && args[3] != "forward") return Usage();

  SearchOptions options;
  options.periodMonths = static_cast<int16_t>(months);
  options.backward = args[3] == "back" ? 1 : 0;
  options.bothPhrases = both ? 1 : 0;
  SetSearchPhrases(options, args[4], args.size() > 5 ? args[5] : std::string());

  SearchState state;
  PrepareSearch(state, openingDay, options);
  auto block = std::make_unique<DiaryTextBlock>();
  const std::string& directory = args[0];
  int hits = 0;
  for (;;) {
    const SearchResult result = RunSearch(state, directory, block.get());
    if (result.outcome == SearchOutcome::Hit) {
      ++hits;
      std::printf("%04d-%02d-%02d %s%s\n", result.date.year, result.date.month, result.date.day,
                  result.fileName.c_str(), result.shortened ? " (shortened)" : "");
    } else if (result.outcome == SearchOutcome::ReadFailed) {
      std::fprintf(stderr, "diary_search: %s\n", result.error.c_str());  // goes on, as "Again"
    } else if (result.outcome == SearchOutcome::NoBlock) {
      std::fprintf(stderr, "diary_search: no block to read %s\n", result.fileName.c_str());
      return 2;
    } else {
      break;
    }
  }
  if (hits == 0) {
    const SearchMessage message = NotFoundMessage(state.options);
    std::fprintf(stderr, "%s\n", message.caption.c_str());
  }
  return hits > 0 ? 0 : 1;
}
