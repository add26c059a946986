#include "notes/events_file.h"
#include "notes/events_series.h"
#include "sync/files_local_side.h"

// The local side's series: the server's entries of a UID in the events
// file, in place of the old ones, as they came.
namespace calsync {

LocalPut FilesLocalSide::putSeries(const std::string& uid, const IncomingItem& item) {
  const auto known = where_.find(uid);
  const std::optional<Location> old =
      known == where_.end() ? std::nullopt : std::optional<Location>(known->second);
  notes::EventsStore events;
  if (const notes::EventsResult read = notes::LoadEvents(events, data_); !read.ok) {
    return Failed(read.error);
  }
  // The server's entries in place of the old ones, with the zones they name
  // that the file lacks.
  std::vector<ical::Component> entries;
  for (icalcomponent* c : ComponentsOf(item.calendar.get()))
    entries.emplace_back(icalcomponent_new_clone(c));
  std::vector<icalcomponent*> zones;
  for (icalcomponent* z =
           icalcomponent_get_first_component(item.calendar.get(), ICAL_VTIMEZONE_COMPONENT);
       z; z = icalcomponent_get_next_component(item.calendar.get(), ICAL_VTIMEZONE_COMPONENT)) {
    zones.push_back(z);
  }
  notes::SeriesPut(events).Put(uid, std::move(entries), zones);
  if (const notes::EventsResult saved = notes::SaveEvents(events, data_); !saved.ok) {
    return Failed(saved.error);
  }
  ++writes_;
  const Location now = SeriesLocation();
  if (std::string error = clearOld(uid, old, now); !error.empty()) return Failed(error);
  forget(uid);
  where_[uid] = now;
  if (std::string error = savePlaces(); !error.empty()) return Failed(error);
  // As items() will read it: from the file as written.
  notes::EventsStore written;
  if (const notes::EventsResult read = notes::LoadEvents(written, data_); !read.ok) {
    return Failed(read.error);
  }
  return LocalPut{{}, SeriesItemText(written.calendar.get(), uid)};
}

std::string FilesLocalSide::clearSeries(const std::string& uid) {
  notes::EventsStore events;
  if (const notes::EventsResult read = notes::LoadEvents(events, data_); !read.ok)
    return read.error;
  notes::SeriesPut(events).Remove(uid);
  if (const notes::EventsResult saved = notes::SaveEvents(events, data_); !saved.ok)
    return saved.error;
  ++writes_;
  return {};
}

}  // namespace calsync
