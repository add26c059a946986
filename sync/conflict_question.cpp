/*
 * Builds the text of the yes-or-no question about an item changed on both sides. Each side's text
 * is first reduced to a noun, a time and a content; the two are then compared to decide whether
 * the time stands once above both or beside each. A side without a description is told as deleted,
 * which also picks the closing sentence.
 */
#include "sync/conflict_question.h"

#include <optional>

#include "calendar/month_layout.h"
#include "calendar/opening_day.h"
#include "notes/note_time.h"
#include "sync/conflict_text.h"

namespace calsync {

namespace {

// "Wednesday, the Fifteenth (March, 1995)", as the window names a day.
std::string DayText(const calendar::Date& date) {
  const std::optional<calendar::CalendarCursor> cursor = calendar::CursorOfDate(date);
  // A date the calendar has no cursor for is still named, in ISO form.
  if (!cursor) return calendar::IsoText(date);
  return calendar::DayHeading(*cursor) + " (" + calendar::MonthCaption(*cursor) + ")";
}

// One side in words, ready to be put into the question.
struct ToldSide {
  std::string noun;  // "note", "diary day", "repeating note", ...
  std::string when;
  std::string what;
};

// An all-day repeating series, for instance, gets the noun "repeating note" and a time ending in
// ", all day, and after". With no date, when stays empty.
std::optional<ToldSide> SideOf(const std::string& text, const ical::LocalZone& zone) {
  const std::optional<ConflictSide> side = DescribeConflictSide(text, zone);
  if (!side) return std::nullopt;
  ToldSide told{"note", "", side->what};
  if (side->kind == ConflictSide::Kind::Day) told.noun = "diary day";
  if (side->kind == ConflictSide::Kind::Series) {
    told.noun = side->repeats ? "repeating note" : side->allDay ? "all-day note" : "note";
  }
  if (side->date) {
    told.when = DayText(*side->date);
    // A diary day has no hour, so the day alone is its time.
    if (side->kind != ConflictSide::Kind::Day) {
      told.when += side->allDay ? std::string(", all day") : ", " + notes::TimeText(side->hour, side->minute);
    }
    if (side->repeats) told.when += ", and after";
  }
  return told;
}

}  // namespace

std::string SyncConflictQuestion(const ConflictItem& item, const ical::LocalZone& zone) {
  const std::optional<ToldSide> mine = SideOf(item.localText, zone);
  const std::optional<ToldSide> theirs = SideOf(item.serverText, zone);
  // The noun and the shared time come from the local side if there is one, else from the server's.
  const ToldSide& first = mine ? *mine : theirs ? *theirs : ToldSide{"note", "", ""};
  // Compared as worded text. If the note is at 10:00 here and 11:00 on the server, the shared line
  // is left out and each text is followed by its own day and time.
  const bool apart = mine && theirs && mine->when != theirs->when;
  auto told = [apart](const std::optional<ToldSide>& side) {
    if (!side) return std::string("deleted");
    return apart && !side->when.empty() ? side->what + ", " + side->when : side->what;
  };
  const std::string noun = first.noun == "diary day" ? "diary text" : "note";
  std::string question = "This " + first.noun + " was changed here and on the server since the last sync.\n\n";
  // Without a time the uid is the only thing left to tell the item by.
  if (!apart) question += (first.when.empty() ? item.uid : first.when) + "\n";
  question += "Here: " + told(mine) + "\nOn the server: " + told(theirs) + "\n\n";
  // Yes always keeps what is here, a deletion too.
  if (!mine) {
    question += "Keep it deleted? Yes deletes it on the server too, No keeps the one on the server.";
  } else if (!theirs) {
    question += "Keep the " + noun + " from here? Yes keeps it and puts it on the server again, No "
                "deletes it here too.";
  } else {
    question += "Keep the " + noun + " from here? Yes keeps it, No keeps the one on the server; the "
                "other is gone.";
  }
  return question;
}

}  // namespace calsync
