#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date.h"
#include "platform/list_box.h"

class QWidget;

// The lines of an "on this day" list, shared by the diary's and the notes'
// windows: each recalled day's line in the list, its date at the same index.
template <class Recalled>
std::vector<calendar::Date> ListRecalled(platform::ListBox list,
                                         const std::vector<Recalled>& recalled) {
  list.Clear();
  std::vector<calendar::Date> dates;
  for (const Recalled& day : recalled) {
    list.Add(day.line, day.line);
    dates.push_back(day.date);
  }
  return dates;
}

// The files that could not be read, each once, all in one box; none, no box.
void TellUnreadFiles(QWidget* owner, const std::vector<std::string>& failures,
                     std::string_view caption);
