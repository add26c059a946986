/*
 * Turns a calendar file into VCALENDAR components, or into a message for the user saying why it
 * was refused. ReadCalendarFile runs two halves in order: ReadCalendarFileText fetches the bytes
 * within the size limit, then ParseCalendarText checks and parses them. The second half also works
 * alone on text from elsewhere. Calendars are handed over only after the checks on the text have
 * passed, so a refusal carries none.
 */
#include "notes/calendar_file.h"

#include <sys/stat.h>

#include "notes/events_text.h"
#include "storage/failure.h"
#include "storage/whole_file.h"

namespace notes {

namespace {

std::string ComponentsLimitText() {
  return "The file holds more than " + std::to_string(kMaxComponents) +
         " entries. Split it into smaller files and import each.";
}

std::string TooLargeText(const std::string& path) {
  return "The file " + path + " is larger than 100 MB: too large to be a calendar. "
         "Nothing was imported.";
}

}  // namespace

ParsedCalendar ParseCalendarText(std::string_view text) {
  ParsedCalendar parsed;
  // Some calendar programs write UTF-8 with its byte-order mark first.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (text.find('\0') != std::string_view::npos) {
    parsed.error = "The file is no iCalendar file: it holds binary data.";
    return parsed;
  }
  std::vector<ical::Component> roots;
  // There is no default: a value added to IcalRead without a case here would go on as if it were
  // Ok.
  switch (ReadIcalRoots(text, kMaxComponents, roots, &parsed.unreadRules)) {
    case notes::IcalRead::Ok: break;
    case notes::IcalRead::TooManyComponents:
      parsed.error = ComponentsLimitText();
      return parsed;
    case notes::IcalRead::CutShort:
      parsed.error = "The file ends inside an entry: it looks cut short. Nothing was imported.";
      return parsed;
  }
  for (ical::Component& root : roots) {
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
      // Roots of another kind are left behind, so a text with nothing but those gets the error
      // below.
      parsed.calendars.push_back(std::move(root));
    }
  }
  if (parsed.calendars.empty()) {
    parsed.error = "The file is no iCalendar file: it holds no BEGIN:VCALENDAR ... END:VCALENDAR.";
  }
  return parsed;
}

std::string ReadCalendarFileText(const std::string& path, std::string& text) {
  text.clear();
  // Before reading: a huge file must not cost its size in memory first.
  struct stat info {};
  // When stat fails, the read below still runs and gives the reason. A file of exactly 104,857,600
  // bytes passes.
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > kMaxFileBytes) {
    return TooLargeText(path);
  }
  const storage::FileRead read = storage::ReadWholeFile(path, text);
  if (read.status == storage::ReadStatus::Missing) return "The file " + path + " is not there.";
  if (read.status == storage::ReadStatus::Failed) {
    return "The file could not be read: " + storage::Describe(*read.failure);
  }
  if (static_cast<std::int64_t>(text.size()) > kMaxFileBytes) {  // it grew meanwhile
    // A refusal for size leaves the caller no partial or oversized text.
    text.clear();
    return TooLargeText(path);
  }
  return {};
}

ParsedCalendar ReadCalendarFile(const std::string& path) {
  std::string bytes;
  if (std::string error = ReadCalendarFileText(path, bytes); !error.empty()) {
    ParsedCalendar parsed;
    parsed.error = std::move(error);
    return parsed;
  }
  return ParseCalendarText(bytes);
}

}  // namespace notes
