#include "sync/resource_text.h"

#include <algorithm>
#include <array>
#include <vector>

#include "notes/calendar_file.h"

namespace calsync {
namespace {

bool IsItem(icalcomponent_kind kind) {
  return kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VJOURNAL_COMPONENT ||
         kind == ICAL_VTODO_COMPONENT || kind == ICAL_VFREEBUSY_COMPONENT ||
         kind == ICAL_VAVAILABILITY_COMPONENT;
}

std::string_view NameOf(std::string_view line) {
  // "DTSTART;VALUE=DATE:20240105" gives "DTSTART"; a line with neither sign is returned whole.
  const std::size_t end = line.find_first_of(":;");
  return line.substr(0, end);
}

bool Ignored(std::string_view line) {
  static constexpr std::array<std::string_view, 4> kStamps = {"PRODID", "DTSTAMP", "LAST-MODIFIED",
                                                              "CREATED"};
  // Property names are case-insensitive in iCalendar, so the name is upper-cased before the
  // lookup.
  std::string name(NameOf(line));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return std::find(kStamps.begin(), kStamps.end(), name) != kStamps.end();
}

}  // namespace

ResourceText ReadResourceText(std::string_view text) {
  ResourceText read;
  notes::ParsedCalendar parsed = notes::ParseCalendarText(text);
  if (!parsed.ok()) {
    read.error = parsed.error;
    return read;
  }
  if (parsed.calendars.size() != 1) {
    read.error = "it holds " + std::to_string(parsed.calendars.size()) + " calendars, not one";
    return read;
  }
  icalcomponent* calendar = parsed.calendars.front().get();
  for (icalcomponent* item = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT);
       item != nullptr; item = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
    const icalcomponent_kind kind = icalcomponent_isa(item);
    if (!IsItem(kind)) continue;
    const char* uid = icalcomponent_get_uid(item);
    if (uid == nullptr || *uid == '\0') {
      read = ResourceText{};
      read.error = "an entry has no UID";
      return read;
    }
    if (read.uid.empty()) {
      read.uid = uid;
    } else if (read.uid != uid) {
      read = ResourceText{};
      read.error = "its entries have different UIDs";
      return read;
    }
    read.hasEvent = read.hasEvent || kind == ICAL_VEVENT_COMPONENT;
    read.hasJournal = read.hasJournal || kind == ICAL_VJOURNAL_COMPONENT;
  }
  if (read.uid.empty()) read.error = "it holds no event or journal entry";
  return read;
}

std::string ComparableText(std::string_view text) {
  // Unfold: a line end followed by a blank or tab continues the line.
  std::string unfolded;
  unfolded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') continue;
    // "SUMMARY:Lun", CR LF, blank, "ch" becomes "SUMMARY:Lunch": the CR is already skipped, and
    // the LF goes together with the one blank after it.
    if (c == '\n' && i + 1 < text.size() && (text[i + 1] == ' ' || text[i + 1] == '\t')) {
      ++i;
      continue;
    }
    unfolded += c;
  }
  // Servers store properties in an order of their own: each component's
  // properties are sorted, its inner components kept in their order.
  struct Block {
    std::string begin;
    std::vector<std::string> properties;
    std::string inner;
  };
  // A stack of components still open. The first block has no BEGIN line; it collects top-level
  // text and stays until the final close().
  std::vector<Block> open(1);
  // Pops the innermost block and returns its BEGIN line, sorted properties and inner components,
  // without an END line. Inner components thus follow the properties wherever they stood.
  auto close = [&open] {
    Block block = std::move(open.back());
    open.pop_back();
    std::sort(block.properties.begin(), block.properties.end());
    std::string text = block.begin;
    for (const std::string& property : block.properties) text += property + '\n';
    return text + block.inner;
  };
  std::size_t start = 0;
  while (start < unfolded.size()) {
    std::size_t end = unfolded.find('\n', start);
    if (end == std::string::npos) end = unfolded.size();
    const std::string line = unfolded.substr(start, end - start);
    start = end + 1;
    if (line.empty() || Ignored(line)) continue;
    if (line.rfind("BEGIN:", 0) == 0) {
      open.push_back(Block{line + '\n', {}, {}});
    } else if (line.rfind("END:", 0) == 0 && open.size() > 1) {
      // close() must run before open.back() is used, since only then is the parent on top.
      const std::string block = close() + line + '\n';
      open.back().inner += block;
    } else {
      open.back().properties.push_back(line);
    }
  }
  // Blocks never ended are folded in without an END line, so a cut text still differs from the
  // complete one.
  while (open.size() > 1) {
    const std::string block = close();
    open.back().inner += block;
  }
  return close();
}

}  // namespace calsync
