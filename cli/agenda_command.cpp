/*
 * Lists the agenda of a run of days as aligned text or as JSON. RunAgenda checks the arguments
 * first, gathers the days from its item sources, formats them in the chosen form and last collects
 * the sources' problems. Bad arguments end the command before any source is made.
 */
#include "cli/agenda_command.h"

#include <charconv>
#include <cstdio>

#include "notes/event_lines.h"
#include "notes/this_computer_items.h"
#include "storage/text_encoding.h"

namespace cli {

namespace {

// The arguments once checked; the initial values stand for those not given.
struct ReadAgenda {
  calendar::Date from;
  int days = notes::kAgendaDefaultDays;
  bool json = false;
};

std::optional<ReadAgenda> ReadArguments(const AgendaArguments& arguments,
                                        const calendar::Date& today, std::string& error) {
  // Starts from today; --from replaces it below.
  ReadAgenda read{today};
  if (!arguments.days.empty()) {
    const char* end = arguments.days.data() + arguments.days.size();
    const auto [past, fault] = std::from_chars(arguments.days.data(), end, read.days);
    // The whole text must be one number: "7x" stops short of the end, "+7" and " 7" do not parse,
    // a number too big for int sets fault, and "-3" parses but falls to the range check.
    if (fault != std::errc() || past != end || read.days < 1 || read.days > notes::kAgendaMaxDays) {
      error = "vespria: --days " + arguments.days + " is no number of days: give 1 to 366.\n";
      return std::nullopt;
    }
  }
  if (!arguments.from.empty()) {
    const std::optional<calendar::Date> date = calendar::ParseIsoDate(arguments.from);
    // Both checks count: "0999-01-01" may be a valid date and still lie outside the calendar's
    // years.
    if (!date || !calendar::IsCalendarDate(*date)) {
      error = "vespria: --from " + arguments.from +
              " is no date: give YYYY-MM-DD, a day of the years 1000 to 9999.\n";
      return std::nullopt;
    }
    read.from = *date;
  }
  // The first day counts as one of the days, hence the minus 1: from 9999-12-31, one day is
  // accepted and two are refused.
  if (!calendar::IsCalendarDate(calendar::AddDays(read.from, read.days - 1))) {
    error = "vespria: the agenda would run past the year 9999.\n";
    return std::nullopt;
  }
  if (arguments.format == "json") {
    read.json = true;
  } else if (!arguments.format.empty() && arguments.format != "text") {
    error = "vespria: --format " + arguments.format + " is neither text nor json.\n";
    return std::nullopt;
  }
  return read;
}

// [0, 59] as "00".."59".
std::string TwoDigits(int value) {
  // The braces list two characters: 7 gives '0' and '7'.
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

void AppendEscaped(std::string& out, unsigned char byte) {
  // Room for the backslash, the u, four hex digits and the closing null.
  char escape[7];
  std::snprintf(escape, sizeof escape, "\\u%04x", byte);
  out += escape;
}

}  // namespace

// Returns the text with its quotes, escaped for JSON. It walks by UTF-8 sequence rather than by
// byte, so a multibyte character is copied whole and never escaped in pieces.
std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = storage::Utf8SequenceAt(text, i);
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    // No valid sequence starts here: the byte becomes U+FFFD and the walk moves on by one, so the
    // output stays valid UTF-8 and the loop always advances.
    if (length == 0) {
      out += "\\ufffd";
      ++i;
      continue;
    }
    if (length > 1) {
      out += text.substr(i, length);
    } else if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte < 0x20 || byte == 0x7F) {
      AppendEscaped(out, byte);
    } else {
      out += static_cast<char>(byte);
    }
    i += length;
  }
  return out + "\"";
}

std::string AgendaText(const std::vector<notes::AgendaDay>& agenda, bool nameCalendars) {
  std::string text;
  for (const notes::AgendaDay& day : agenda) {
    if (day.items.empty()) continue;
    text += notes::AgendaDayHeading(day.date) + "\n";
    for (const notes::AgendaItem& item : day.items) {
      std::string time = notes::AgendaTimeText(item);
      // Pads short times to nine characters so the texts line up; a longer one is kept whole and
      // pushes its text right.
      if (time.size() < 9) time.resize(9, ' ');
      text += "  " + time + " " + (item.repeating ? std::string(notes::kRepeatMark) + " " : "") +
              item.text;
      if (nameCalendars) text += " (" + item.calendar + ")";
      text += "\n";
    }
  }
  // Days without items add nothing, so empty text means the whole period is empty; the agenda
  // itself must have a day for front and back to be read.
  if (text.empty() && !agenda.empty()) {
    text = "Nothing from " + calendar::IsoText(agenda.front().date) + " to " +
           calendar::IsoText(agenda.back().date) + ".\n";
  }
  return text;
}

std::string AgendaJson(const std::vector<notes::AgendaDay>& agenda) {
  std::string json = "[";
  bool first = true;
  for (const notes::AgendaDay& day : agenda) {
    for (const notes::AgendaItem& item : day.items) {
      // The separator goes before each item, as days may be empty and the last item is not known
      // in advance.
      json += first ? "\n" : ",\n";
      first = false;
      const std::string time =
          item.allDay ? "null" : "\"" + TwoDigits(item.hour) + ":" + TwoDigits(item.minute) + "\"";
      json += "  {\"date\": \"" + calendar::IsoText(day.date) + "\", \"time\": " + time +
              ", \"allDay\": " + (item.allDay ? "true" : "false") +
              ", \"text\": " + JsonString(item.text) +
              ", \"calendar\": " + JsonString(item.calendar) +
              ", \"repeating\": " + (item.repeating ? "true" : "false") + "}";
    }
  }
  // With no items the result is "[]" on one line; otherwise the bracket closes on its own line.
  return json + (first ? "]\n" : "\n]\n");
}

CommandOutcome RunAgenda(const std::string& dataDirectory, const AgendaArguments& arguments,
                         const calendar::Date& today) {
  CommandOutcome outcome;
  const std::optional<ReadAgenda> read = ReadArguments(arguments, today, outcome.error);
  if (!read) {
    outcome.status = kExitBadArguments;
    // Follows the reason that ReadArguments has already put into the same string.
    outcome.error += kAgendaUsage;
    return outcome;
  }
  notes::ThisComputerItems computer(dataDirectory);
  const std::vector<notes::ItemSource*> sources{&computer};
  const std::vector<notes::AgendaDay> agenda = notes::ListAgenda(sources, read->from, read->days);
  // Text names each item's calendar only when there is more than one source; JSON names it in
  // either case.
  outcome.output = read->json ? AgendaJson(agenda) : AgendaText(agenda, sources.size() > 1);
  for (const notes::ItemSource* source : sources) {
    // Problems go to the error text beside the agenda and leave the status alone, so what could be
    // read is still shown.
    for (const std::string& problem : source->Problems())
      outcome.error += "vespria: " + problem + "\n";
  }
  return outcome;
}

}  // namespace cli
