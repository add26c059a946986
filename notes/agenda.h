#pragma once
#include <string>
#include <vector>

#include "calendar/date.h"
#include "notes/item_source.h"

namespace notes {

// The most days an agenda lists at once, and how many it lists unless asked.
inline constexpr int kAgendaMaxDays = 366;
inline constexpr int kAgendaDefaultDays = 7;

struct AgendaDay {
  calendar::Date date;
  std::vector<AgendaItem> items;  // all-day ones first, then in time order
};

// The days from `from` on (days in [1, kAgendaMaxDays]; outside, nothing),
// each with the items of every source, a day without items included: all-day
// items first, then timed ones by the five minutes the schedule files them
// in; items that fall together keep their source's order, and the sources
// theirs.
std::vector<AgendaDay> ListAgenda(const std::vector<ItemSource*>& sources,
                                  const calendar::Date& from, int days);

// "9:30 AM", "All day", "All day (2 of 3)": an item's time as the schedule writes it.
std::string AgendaTimeText(const AgendaItem& item);

// "Wednesday 2027-01-06": the heading of a day's lines.
std::string AgendaDayHeading(const calendar::Date& date);

}  // namespace notes
