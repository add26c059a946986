/*
 * Reads a typed line such as "tomorrow 9:30 Dentist" into a QuickEntry, or into a sentence saying
 * why it can't. The line is split into words, and one Reader goes through a day or "every" step
 * and then a time step. Each step moves next past the words it takes, and what is left from there
 * on is the note. The first refusal ends the reading. EventNoteOf then carries an accepted entry
 * over to an EventNote.
 */
#include "notes/quick_entry.h"

#include <array>
#include <cctype>
#include <vector>

#include "calendar/weekday.h"
#include "notes/agenda.h"
#include "notes/clipboard_rules.h"
#include "notes/entry_limits.h"
#include "notes/event_dialog.h"

namespace notes {

namespace {

// text views the line itself, so the line must outlive its words. ReadQuickEntry also relies on
// this to find where the note starts.
struct Word {
  std::string_view text;
  std::string lower;  // ASCII letters in lower case
};

// The line's blank-separated words; each keeps its place in the line, so
// the note is taken as typed.
std::vector<Word> WordsOf(std::string_view line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    // Blanks at the end of the line lead here with nothing read, and no empty word is made of
    // them.
    if (i == start) break;
    Word word{line.substr(start, i - start), {}};
    for (char c : word.text)
      word.lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    words.push_back(std::move(word));
  }
  return words;
}

struct WeekdayWord {
  calendar::Weekday weekday;
  std::array<const char*, 4> names;  // unused ones empty
};

constexpr WeekdayWord kWeekdayWords[] = {
    {calendar::Weekday::Monday, {"mon", "monday", "", ""}},
    {calendar::Weekday::Tuesday, {"tue", "tues", "tuesday", ""}},
    {calendar::Weekday::Wednesday, {"wed", "wednesday", "", ""}},
    {calendar::Weekday::Thursday, {"thu", "thur", "thurs", "thursday"}},
    {calendar::Weekday::Friday, {"fri", "friday", "", ""}},
    {calendar::Weekday::Saturday, {"sat", "saturday", "", ""}},
    {calendar::Weekday::Sunday, {"sun", "sunday", "", ""}},
};

std::optional<calendar::Weekday> WeekdayOfWord(const std::string& word) {
  for (const WeekdayWord& entry : kWeekdayWords) {
    for (const char* name : entry.names) {
      if (*name != '\0' && word == name) return entry.weekday;
    }
  }
  return std::nullopt;
}

// The first day from date on that is weekday.
calendar::Date OnOrAfter(const calendar::Date& date, calendar::Weekday weekday) {
  // From a Wednesday to Monday this is (1 - 3 + 7) % 7 = 5 days. The + 7 keeps the sum from going
  // negative, and the same weekday gives 0, so "monday" said on a Monday is that day.
  const int ahead = (calendar::DaysSinceSunday(weekday) -
                     calendar::DaysSinceSunday(calendar::WeekdayOf(date)) + 7) %
                    7;
  return calendar::AddDays(date, ahead);
}

constexpr std::pair<const char*, RepeatChoice> kEveryWords[] = {
    {"day", RepeatChoice::EveryDay},   {"weekday", RepeatChoice::EveryWeekday},
    {"week", RepeatChoice::EveryWeek}, {"month", RepeatChoice::EveryMonthOnDate},
    {"year", RepeatChoice::EveryYear},
};

// Tests the rough shape only. A near miss such as "2027-13-01" is thus caught as a date and
// refused by ReadDateWord, where it would otherwise become part of the note.
bool LooksLikeDate(const std::string& word) {
  return word.size() >= 8 && std::isdigit(static_cast<unsigned char>(word[0])) &&
         word.find('-') != std::string::npos;
}

bool IsDaySuffix(const std::string& word) {
  return word == "am" || word == "pm" || word == "a" || word == "p" || word == "a.m." ||
         word == "p.m.";
}

// "9:30", "18.00", "9am", "6:30pm": digits, then ":" or "." and two digits,
// and/or am or pm. A bare number is no time here.
bool LooksLikeTime(const std::string& word) {
  // "9" and "2nd" fail, so they can begin a note; "9am" and "9:30" pass. Any number of digits gets
  // by after the separator, and ReadTimeField decides whether they make a time.
  std::size_t i = 0;
  while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) ++i;
  if (i == 0 || i > 2) return false;
  bool marked = false;
  if (i < word.size() && (word[i] == ':' || word[i] == '.')) {
    ++i;
    std::size_t digits = 0;
    while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) ++i, ++digits;
    if (digits == 0) return false;
    marked = true;
  }
  if (i < word.size()) return IsDaySuffix(word.substr(i));
  return marked;
}

struct Reader {
  const std::vector<Word>& words;
  std::size_t next = 0;
  QuickEntry entry;
  // Whether the line named a day. entry.date can't tell, as it holds today from the start.
  bool dated = false;
  // Empty while the reading goes well; the steps after a refusal are skipped.
  std::string refusal;

  const std::string* Peek() const { return next < words.size() ? &words[next].lower : nullptr; }
};

// A date word at the reader's place: true when one was read (or refused).
bool ReadDateWord(Reader& reader, const calendar::Date& today) {
  const std::string* word = reader.Peek();
  if (!word) return false;
  if (*word == "today" || *word == "tomorrow") {
    reader.entry.date = *word == "today" ? today : calendar::AddDays(today, 1);
  } else if (const std::optional<calendar::Weekday> weekday = WeekdayOfWord(*word)) {
    reader.entry.date = OnOrAfter(today, *weekday);
  } else if (LooksLikeDate(*word)) {
    const std::optional<calendar::Date> date = calendar::ParseIsoDate(*word);
    if (!date || !calendar::IsCalendarDate(*date)) {
      // next stays on the refused word and dated stays false, so the day isn't reported as
      // understood.
      reader.refusal = "\"" + std::string(reader.words[reader.next].text) +
                       "\" is no date: write it as YYYY-MM-DD, such as 2027-01-05";
      return true;
    }
    reader.entry.date = *date;
  } else {
    return false;
  }
  ++reader.next;
  reader.dated = true;
  return true;
}

// "every ..." at the reader's place.
void ReadEvery(Reader& reader, const calendar::Date& today) {
  // Steps over "every" itself, which the caller has seen.
  ++reader.next;
  const std::string* word = reader.Peek();
  if (word) {
    if (const std::optional<calendar::Weekday> weekday = WeekdayOfWord(*word)) {
      ++reader.next;
      // Said on Wednesday 2027-01-06, "every monday" begins on 2027-01-11.
      reader.entry.date = OnOrAfter(today, *weekday);
      reader.entry.repeat = RepeatChoice::EveryWeek;
      reader.dated = true;
      return;
    }
    for (const auto& [name, choice] : kEveryWords) {
      if (*word != name) continue;
      ++reader.next;
      reader.entry.repeat = choice;
      reader.entry.date = today;
      const std::string* after = reader.Peek();
      // A start date may follow, as in "every week 2027-01-05", and takes the place of today.
      // Words such as "tomorrow" aren't read here and stay for the note.
      if (after && LooksLikeDate(*after) && ReadDateWord(reader, today) && !reader.refusal.empty())
        return;
      // Sunday is 0 and Saturday 6, the two values that 6 divides. A start on Saturday 2027-01-09
      // moves to Monday 2027-01-11, so the first day is a weekday.
      if (choice == RepeatChoice::EveryWeekday &&
          calendar::DaysSinceSunday(calendar::WeekdayOf(reader.entry.date)) % 6 == 0) {
        reader.entry.date = OnOrAfter(reader.entry.date, calendar::Weekday::Monday);
      }
      reader.dated = true;
      return;
    }
  }
  // Reached when the line ends after "every" or goes on with an unknown word.
  reader.refusal = "\"every\" wants day, weekday, week, month, year or a weekday's name after it";
}

// The time at the reader's place, after an optional "at": true unless refused.
bool ReadTime(Reader& reader) {
  // The time is optional: with no time word the reader stays where it was and the result is true.
  // A lone "at" is refused, though, and next goes back to it.
  const std::size_t start = reader.next;
  if (reader.Peek() && *reader.Peek() == "at") ++reader.next;
  const std::string* word = reader.Peek();
  if (!word || !LooksLikeTime(*word)) {
    if (reader.next != start) reader.refusal = "\"at\" wants a time after it, such as 9:30";
    reader.next = start;
    return reader.refusal.empty();
  }
  std::string field = *word;
  ++reader.next;
  // Joins "6:30" and "pm" typed apart. A field with its own a or p takes no second suffix, so in
  // "9am a call" the "a" stays in the note.
  if (reader.Peek() && IsDaySuffix(*reader.Peek()) &&
      field.find_first_of("ap") == std::string::npos) {
    field += " " + *reader.Peek();
    ++reader.next;
  }
  TimeOfDay time{};
  if (field.size() > kEntryTimeLength || !ReadTimeField(field, time)) {
    reader.refusal = "\"" + field + "\" is no time: write it as 9:30, 18:00 or 6:30 pm";
    return false;
  }
  reader.entry.time = time;
  return true;
}

// "Wednesday 2027-01-06, 9:30 AM, every week": the day, the time (or "all
// day" when whole is set and there is none) and the repeat.
std::string WhenWords(const QuickEntry& entry, bool dated, bool whole) {
  std::string when;
  const auto add = [&when](const std::string& part) { when += (when.empty() ? "" : ", ") + part; };
  // whole is set for an accepted entry, which always has a day to show. For a refused line it is
  // false, and just the parts that were read are named.
  if (dated || whole) {
    add(AgendaDayHeading(entry.date));  // the day as the agenda heads it
  }
  if (entry.time) {
    add(TimeText(entry.time->hour, entry.time->minute));
  } else if (whole) {
    add("all day");
  }
  if (entry.repeat != RepeatChoice::Never) {
    std::string words = RepeatChoiceWords(entry.repeat, entry.date);
    if (!words.empty())
      words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
    add(words);
  }
  return when;
}

}  // namespace

std::string QuickEntryWhen(const QuickEntry& entry) {
  return WhenWords(entry, true, true);
}

QuickEntryReading ReadQuickEntry(std::string_view line, const calendar::Date& today) {
  QuickEntryReading reading;
  const std::vector<Word> words = WordsOf(line);
  // The reader refers to words and doesn't copy it, so words must stay unchanged until the note is
  // taken.
  Reader reader{words, 0, {}, false, {}};
  reader.entry.date = today;
  if (words.empty()) {
    reading.refusal = "the line is empty";
    return reading;
  }
  if (words.front().lower == "every") {
    ReadEvery(reader, today);
  } else {
    ReadDateWord(reader, today);
  }
  if (reader.refusal.empty()) ReadTime(reader);
  // Either one is enough: "9:30 Dentist" means today, and "today Dentist" lasts all day. "Dentist
  // 9:30" is refused, since the day and time must come first.
  if (reader.refusal.empty() && !reader.dated && !reader.entry.time) {
    reader.refusal =
        "it begins with no day and no time: begin with today, tomorrow, a weekday, a date "
        "(YYYY-MM-DD), every ... or a time such as 9:30";
  }
  // Also guards words[reader.next] below, which needs a word to be left.
  if (reader.refusal.empty() && reader.next >= words.size())
    reader.refusal = "there is no note after the day and time";
  if (!reader.refusal.empty()) {
    reading.understood = WhenWords(reader.entry, reader.dated, false);
    reading.refusal = reader.refusal;
    return reading;
  }
  // The distance between the two pointers is the note's place in the line. In "today 9:30 Call
  // home" it is 11, and the rest keeps both blanks between its words.
  const std::string_view rest =
      line.substr(static_cast<std::size_t>(words[reader.next].text.data() - line.data()));
  std::string_view note = rest;
  while (!note.empty() && (note.back() == ' ' || note.back() == '\t')) note.remove_suffix(1);
  reader.entry.note = PastedNote(note);
  reader.entry.cut = PastedNoteIsCut(note);
  // Shows the note as PastedNote gave it, not as typed. It must be put together before the entry
  // is moved away on the next line.
  reading.understood = QuickEntryWhen(reader.entry) + ", \"" + reader.entry.note + "\"";
  reading.entry = std::move(reader.entry);
  return reading;
}

EventNote EventNoteOf(const QuickEntry& entry) {
  EventNote note;
  note.date = entry.date;
  // No time means an all-day note, and hour and minute then keep what EventNote starts with.
  note.allDay = !entry.time;
  if (entry.time) {
    note.hour = entry.time->hour;
    note.minute = entry.time->minute;
  }
  note.text = entry.note;
  note.repeat = entry.repeat;
  return note;
}

}  // namespace notes
