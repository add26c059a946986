#include <algorithm>
#include <chrono>
#include <map>
#include <string_view>
#include <vector>

#include "sync/engine/plan.h"

namespace calsync::engine {
namespace {

// The day the DTSTART of an item's first event or journal entry names
// (YYYYMMDD as written; a zone's own DTSTARTs before it are passed over), as
// a day count; none when it names none. Only to keep the comparing near:
// the local side's rule says what is the same.
std::optional<int> StartDay(std::string_view text) {
  const std::size_t item = std::min(text.find("BEGIN:VEVENT"), text.find("BEGIN:VJOURNAL"));
  if (item == std::string_view::npos) return std::nullopt;
  for (std::size_t at = text.find("DTSTART", item); at != std::string_view::npos;
       at = text.find("DTSTART", at + 1)) {
    if (at > 0 && text[at - 1] != '\n') continue;
    const std::size_t colon = text.find(':', at);
    if (colon == std::string_view::npos || colon + 9 > text.size()) return std::nullopt;
    int year = 0, month = 0, day = 0;
    const std::string_view digits = text.substr(colon + 1, 8);
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
    }
    year = std::stoi(std::string(digits.substr(0, 4)));
    month = std::stoi(std::string(digits.substr(4, 2)));
    day = std::stoi(std::string(digits.substr(6, 2)));
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month(month),
                                           std::chrono::day(day)};
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date).time_since_epoch().count();
  }
  return std::nullopt;
}

bool OnlyHere(const Task& task) {
  return task.action == Action::UploadCreate && task.facts.local == Side::Added && task.facts.server == Side::None;
}

bool OnlyThere(const Task& task) {
  return task.action == Action::TakeServer && task.facts.server == Side::Added && task.facts.local == Side::None;
}

}  // namespace

void MatchRebuiltByContent(Round& round, const LocalSide& local) {
  // The server's items that only the server holds, by the day they start
  // (a zone may move that by a day); those without a day are compared with all.
  std::map<int, std::vector<Task*>> byDay;
  std::vector<Task*> dayless;
  for (Task& task : round.tasks) {
    if (!OnlyThere(task)) continue;
    const ServerItem& item = round.server.at(task.uid);
    if (!item.text) continue;
    const std::optional<int> day = StartDay(*item.text);
    (day ? byDay[*day] : dayless).push_back(&task);
  }
  auto matches = [&](Task* there, const std::string& localText) {
    return !there->heldHere && local.sameAsLocal(localText, *round.server.at(there->uid).text);
  };
  for (Task& task : round.tasks) {
    if (!OnlyHere(task)) continue;
    const std::string& localText = round.localItems.at(task.uid);
    Task* found = nullptr;
    const std::optional<int> day = StartDay(localText);
    for (int near = -1; near <= 1 && !found && day; ++near) {
      const auto bucket = byDay.find(*day + near);
      if (bucket == byDay.end()) continue;
      for (Task* there : bucket->second) {
        if (matches(there, localText)) {
          found = there;
          break;
        }
      }
    }
    for (auto it = dayless.begin(); it != dayless.end() && !found; ++it) {
      if (matches(*it, localText)) found = *it;
    }
    if (!found) continue;
    found->heldHere = true;
    task.action = Action::Nothing;
  }
}

}  // namespace calsync::engine
