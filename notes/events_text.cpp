/*
 * Turns iCalendar text into libical components and back. ParseEventsText screens the bytes, has
 * ReadIcalRoots feed them to libical's parser line by line, and joins the resulting calendars into
 * one. Names libical does not know are marked before a line goes in, and Tidy unmarks them once a
 * top-level component is complete, so both steps must agree on the mark. Errors come back as a
 * status or in words, and the partial components are freed by their owners.
 */
#include "notes/events_text.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "notes/events_limits.h"
#include "ical/zone_history.h"

namespace notes {

namespace {

// Hands libical the text a physical line (or a buffer's worth of one) at a
// time; it unfolds them into content lines.
struct TextFeed {
  const char* next;
  const char* end;
};

// Copies up to and including the next newline, or as much as fits beside the closing zero. With a
// size of 80, a line of 200 bytes goes out as 79, 79 and 42. Null tells the parser that the text
// is at its end; a last line without a newline is still handed over.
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

// libical drops a property whose name it does not know (only X- ones are
// kept): such a name goes through it behind this mark and gets it back after.
constexpr std::string_view kKeptName = "X-VESPRIA-KEPT-NAME-";

// The line with its name marked when libical would drop its property.
std::string MarkedUnknownName(const char* line) {
  // The name ends at the first semicolon or colon, so EVENT-ALLDAY:1 becomes
  // X-VESPRIA-KEPT-NAME-EVENT-ALLDAY:1. An empty result means the line goes to libical as it is:
  // it has no name, its name has other characters, or libical handles it already. BEGIN and END
  // are no properties and must reach the parser bare to open and close components.
  const std::string_view text(line);
  const std::size_t end = text.find_first_of(";:");
  if (end == std::string_view::npos || end == 0) return {};
  const std::string name(text.substr(0, end));
  if (name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-") !=
          std::string::npos ||
      strncasecmp(name.c_str(), "X-", 2) == 0 || strcasecmp(name.c_str(), "BEGIN") == 0 ||
      strcasecmp(name.c_str(), "END") == 0 ||
      icalproperty_string_to_kind(name.c_str()) != ICAL_NO_PROPERTY) {
    return {};
  }
  return std::string(kKeptName) + std::string(text);
}

// The rule's own text is whatever follows these words in libical's message, so this must match its
// wording exactly; otherwise the error line is still removed but no rule is reported.
constexpr std::string_view kRuleError = "in RRULE property. Removing entire property: ";

// Takes out libical's error lines (telling of the rules it dropped) and
// gives marked names back, at every depth.
void Tidy(icalcomponent* component, std::vector<UnreadRule>* unreadRules) {
  // Collected first and removed after the walk, because libical keeps the walk's position inside
  // the component and removing a property would disturb it.
  std::vector<icalproperty*> errors;
  for (icalproperty* p = icalcomponent_get_first_property(component, ICAL_ANY_PROPERTY); p;
       p = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY)) {
    const icalproperty_kind kind = icalproperty_isa(p);
    if (kind == ICAL_XLICERROR_PROPERTY) {
      errors.push_back(p);
    } else if (kind == ICAL_X_PROPERTY) {
      const char* name = icalproperty_get_x_name(p);
      if (name != nullptr && std::string_view(name).starts_with(kKeptName)) {
        const std::string own(std::string_view(name).substr(kKeptName.size()));
        icalproperty_set_x_name(p, own.c_str());
      }
    }
  }
  for (icalproperty* error : errors) {
    const char* said = icalproperty_get_xlicerror(error);
    const std::string_view text = said ? said : "";
    if (const std::size_t at = text.find(kRuleError); unreadRules && at != std::string_view::npos) {
      // The rule is copied here, since the message it is cut from is freed with the property just
      // below.
      unreadRules->push_back({component, std::string(text.substr(at + kRuleError.size()))});
    }
    icalcomponent_remove_property(component, error);
    icalproperty_free(error);
  }
  for (icalcomponent* c = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
    Tidy(c, unreadRules);
    if (icalcomponent_isa(c) == ICAL_VTIMEZONE_COMPONENT) ical::FillZoneHistory(c);
  }
}

}  // namespace

IcalRead ReadIcalRoots(std::string_view text, int maxComponents, std::vector<ical::Component>& roots,
                       std::vector<UnreadRule>* unreadRules) {
  // Makes libical report malformed input and go on, where it could otherwise abort the program.
  icalerror_set_errors_are_fatal(0);
  const ical::Parser parser(icalparser_new());
  TextFeed feed{text.data(), text.data() + text.size()};
  icalparser_set_gen_data(parser.get(), &feed);
  int components = 0;
  int depth = 0;
  // Lines arrive here already unfolded, so a folded piece of a note's text that happens to begin
  // with BEGIN: is not counted as a component.
  while (ical::Buffer line{icalparser_get_line(parser.get(), FeedLine)}) {
    if (StartsWith(line.get(), "BEGIN:")) {
      ++depth;
      // Checked before the line reaches the parser. The VCALENDAR counts too, so a limit of 20,000
      // leaves room for 19,999 components inside a single calendar.
      if (++components > maxComponents) return IcalRead::TooManyComponents;
    } else if (StartsWith(line.get(), "END:") && depth > 0) {
      --depth;
    }
    std::string marked = MarkedUnknownName(line.get());
    // The parser returns a component only when its outermost END closes it, and null for the lines
    // before. From then on roots owns it.
    if (icalcomponent* done =
            icalparser_add_line(parser.get(), marked.empty() ? line.get() : marked.data())) {
      Tidy(done, unreadRules);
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
  // A UTF-8 byte order mark would otherwise become part of the first line and hide its BEGIN. A
  // file of nothing but the mark counts as empty.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (text.empty()) {
    parsed.calendar = NewEventsCalendar();
    return parsed;
  }
  // The lines are handled as C strings further on, where a zero byte would end one early.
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
  // libical hands over a string the caller must free, which Buffer does; a null one becomes empty
  // text.
  const ical::Buffer text(icalcomponent_as_ical_string_r(calendar));
  return text ? std::string(text.get()) : std::string();
}

int CountComponents(icalcomponent* component) {
  // Starts at one for the component itself: an event with two alarms gives 3, and a calendar
  // holding just that event gives 4.
  int count = 1;
  for (icalcomponent* c = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
    count += CountComponents(c);
  }
  return count;
}

}  // namespace notes
