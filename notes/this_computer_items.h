#pragma once
#include <memory>
#include <string>
#include <vector>

#include "notes/events_file.h"
#include "notes/item_source.h"
#include "notes/notes_store.h"

namespace notes {

inline constexpr const char* kThisComputerName = "This computer";

// This computer's calendar as an item source: the month files' notes (at
// FiledText::Time) and the repeating and all-day notes of EVENTS.ICS (as
// OccurrencesIn expands them), each day in the schedule's order. Only reads:
// no file is written, emptied or locked, so it runs beside the window.
class ThisComputerItems : public ItemSource {
 public:
  explicit ThisComputerItems(std::string dataDirectory);
  ~ThisComputerItems() override;

  std::string Name() const override { return kThisComputerName; }
  std::vector<AgendaItem> ItemsIn(const calendar::Date& from, const calendar::Date& to) override;
  std::vector<std::string> Problems() const override { return problems_; }

 private:
  const EventsStore& Events();

  std::string dataDirectory_;
  std::unique_ptr<NotesStore> month_;    // large: one month at a time, on the heap
  std::unique_ptr<EventsStore> events_;  // read at the first listing
  std::vector<std::string> problems_;
};

}  // namespace notes
