/*
 * Turns a calendar file, or text already in memory, into libical component trees, or into one
 * message saying why it is refused. A file's size is checked before and after reading; its bytes
 * then go through libical's parser line by line while BEGIN and END lines are counted alongside.
 * Calendars are handed over only after the whole text has passed, so an error never comes with a
 * partial result.
 */
#include "exchange/ics_file.h"

#include <sys/stat.h>

#include <cstring>
#include <strings.h>

#include "exchange/import_limits.h"
#include "storage/failure.h"
#include "storage/whole_file.h"

namespace exchange {

namespace {

// Hands libical the text a physical line (or a buffer's worth of one) at a
// time; it unfolds them into content lines.
struct TextFeed {
  const char* next;
  const char* end;
};

char* FeedLine(char* out, std::size_t size, void* data) {
  TextFeed& feed = *static_cast<TextFeed*>(data);
  // Null tells libical the text has ended. A buffer under 2 bytes has no room for a character
  // beside the terminator, so the feed could not advance.
  if (feed.next == feed.end || size < 2) return nullptr;
  const std::size_t room = size - 1;
  const std::size_t left = static_cast<std::size_t>(feed.end - feed.next);
  const void* lineEnd = std::memchr(feed.next, '\n', std::min(left, room));
  // The line feed is included in the count. With a size of 80, a 200-byte line goes out as 79, 79
  // and 42 bytes over three calls.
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
  // Lines reach libical as C strings, which a zero byte would cut short unnoticed.
  if (text.find('\0') != std::string_view::npos) {
    parsed.error = "The file is no iCalendar file: it holds binary data.";
    return parsed;
  }
  // This libical setting is global and outlasts the call; with it on, a malformed line could abort
  // the program.
  icalerror_set_errors_are_fatal(0);
  const Parser parser(icalparser_new());
  TextFeed feed{text.data(), text.data() + text.size()};
  icalparser_set_gen_data(parser.get(), &feed);

  int components = 0;
  int depth = 0;
  std::vector<Component> roots;
  while (Buffer line{icalparser_get_line(parser.get(), FeedLine)}) {
    if (StartsWith(line.get(), "BEGIN:")) {
      ++depth;
      // Nested components count too: a VCALENDAR holding one VEVENT with a VALARM makes 3. The
      // check comes before the line is added, so libical never builds the component over the
      // limit.
      if (++components > kMaxComponents) {
        parsed.error = ComponentsLimitText();
        return parsed;
      }
    } else if (StartsWith(line.get(), "END:") && depth > 0) {
      // A stray END at depth 0 is ignored; going to -1 would let it cancel out a later BEGIN that
      // is never closed.
      --depth;
    }
    // Null until a root component closes; the finished tree then belongs to the caller, and roots
    // frees it on an early return.
    if (icalcomponent* done = icalparser_add_line(parser.get(), line.get())) {
      roots.emplace_back(done);
    }
  }
  if (depth != 0) {
    parsed.error = "The file ends inside an entry: it looks cut short. Nothing was imported.";
    return parsed;
  }
  for (Component& root : roots) {
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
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
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > kMaxFileBytes) {
    return TooLargeText(path);
  }
  // A path that stat could not examine also gets here, so the read supplies the reason.
  const storage::FileRead read = storage::ReadWholeFile(path, text);
  if (read.status == storage::ReadStatus::Missing) return "The file " + path + " is not there.";
  if (read.status == storage::ReadStatus::Failed) {
    return "The file could not be read: " + storage::Describe(*read.failure);
  }
  if (static_cast<std::int64_t>(text.size()) > kMaxFileBytes) {  // it grew meanwhile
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

}  // namespace exchange
