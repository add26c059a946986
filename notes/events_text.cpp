#include "notes/events_text.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "notes/events_limits.h"

namespace notes {

namespace {

// Hands libical the text a physical line (or a buffer's worth of one) at a
// time; it unfolds them into content lines.
struct TextFeed {
  const char* next;
  const char* end;
};

char* FeedLine(char* out, std::size_t size, void* data) {
  TextFeed& feed = *static_cast<TextFeed*>(data);
  if (feed.next == feed.end || size < 2) return nullptr;
  const std::size_t room = size - 1;
  const std::size_t left = static_cast<std::size_t>(feed.end - feed.next);
  const void* lineEnd = std::memchr(feed.next, '\n', std::min(left, room));
  const std::size_t count =
      lineEnd ? static_cast<std::size_t>(static_cast<const char*>(lineEnd) - feed.next) + 1
              : std::min(left, room);
  std::memcpy(out, feed.next, count);
  out[count] = '\0';
  feed.next += count;
  return out;
}

bool StartsWith(const char* line, const char* word) {
  return strncasecmp(line, word, std::strlen(word)) == 0;
}

}  // namespace

IcalRead ReadIcalRoots(std::string_view text, int maxComponents,
                       std::vector<ical::Component>& roots) {
  icalerror_set_errors_are_fatal(0);
  const ical::Parser parser(icalparser_new());
  TextFeed feed{text.data(), text.data() + text.size()};
  icalparser_set_gen_data(parser.get(), &feed);
  int components = 0;
  int depth = 0;
  while (ical::Buffer line{icalparser_get_line(parser.get(), FeedLine)}) {
    if (StartsWith(line.get(), "BEGIN:")) {
      ++depth;
      if (++components > maxComponents) return IcalRead::TooManyComponents;
    } else if (StartsWith(line.get(), "END:") && depth > 0) {
      --depth;
    }
    if (icalcomponent* done = icalparser_add_line(parser.get(), line.get())) {
      roots.emplace_back(done);
    }
  }
  return depth == 0 ? IcalRead::Ok : IcalRead::CutShort;
}

ical::Component NewEventsCalendar() {
  ical::Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Vespria//Vespria//EN"));
  return calendar;
}

ParsedEvents ParseEventsText(std::string_view text) {
  ParsedEvents parsed;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (text.empty()) {
    parsed.calendar = NewEventsCalendar();
    return parsed;
  }
  if (text.find('\0') != std::string_view::npos) {
    parsed.error = "it holds binary data, not iCalendar text";
    return parsed;
  }
  std::vector<ical::Component> roots;
  switch (ReadIcalRoots(text, kMaxEventsComponents, roots)) {
    case IcalRead::Ok: break;
    case IcalRead::TooManyComponents:
      parsed.error = "it holds more than " + std::to_string(kMaxEventsComponents) + " entries";
      return parsed;
    case IcalRead::CutShort:
      parsed.error = "it ends inside an entry and looks cut short";
      return parsed;
  }
  for (ical::Component& root : roots) {
    if (icalcomponent_isa(root.get()) != ICAL_VCALENDAR_COMPONENT) continue;
    if (!parsed.calendar) {
      parsed.calendar = std::move(root);
      continue;
    }
    // A second calendar's entries join the first.
    while (icalcomponent* inner = icalcomponent_get_first_component(root.get(), ICAL_ANY_COMPONENT)) {
      icalcomponent_remove_component(root.get(), inner);
      icalcomponent_add_component(parsed.calendar.get(), inner);
    }
  }
  if (!parsed.calendar) parsed.error = "it holds no BEGIN:VCALENDAR ... END:VCALENDAR";
  return parsed;
}

std::string EventsText(icalcomponent* calendar) {
  const ical::Buffer text(icalcomponent_as_ical_string_r(calendar));
  return text ? std::string(text.get()) : std::string();
}

int CountComponents(icalcomponent* component) {
  int count = 1;
  for (icalcomponent* c = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
    count += CountComponents(c);
  }
  return count;
}

}  // namespace notes
