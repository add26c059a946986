#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ical/owners.h"

// One rule's occurrences near the days a listing asks for, by libical's
// iterator, kept between listings so that moving a day on costs a step.
namespace notes {

// A rule as the file holds it. libical's parsed form of a rule takes some
// 3 KB, and each of its iterators as much again: a thousand rules kept
// parsed would double the program's memory. The text is parsed again when a
// walk goes on, which costs less than one step of the walk.
struct StoredRule {
  std::string text;  // the RRULE's value as libical writes it
  bool counted = false;
  icaltimetype until{};

  explicit StoredRule(const icalrecurrencetype& rule);
  // libical's form of it, as it was read.
  icalrecurrencetype Parsed() const;
};

// An occurrence as a walk keeps it: a fifth of libical's time, whose zone
// and daylight mark are those of the rule's start, as its iterator gives them.
struct WalkTime {
  std::int16_t year;
  std::int8_t month, day, hour, minute, second;
  bool isDate;
};

// Where one rule was last walked: every occurrence in [from, to] (dates in
// the rule's own calendar). No iterator is kept between listings (see
// StoredRule): going on starts a new one where the walk stopped.
struct RuleWalk {
  bool filled = false;
  icaltimetype from{};
  icaltimetype to{};
  std::vector<WalkTime> times;
  bool ended = false;    // no occurrence after to (or the walk stopped short)
  bool counted = false;  // a COUNT rule: times holds all of it, walked once
  int ahead = 0;         // days walked past the last day asked for
  int behind = 0;        // days walked before it, going back
};

// Appends to out the rule's occurrences with dates in [from, to] (dates in
// the rule's own calendar), from the walk where it covers them, else walking
// on, back or afresh from near them. start is the rule's DTSTART.
void Walk(RuleWalk& walk, const icaltimetype& start, const StoredRule& rule,
          const icaltimetype& from, const icaltimetype& to, std::vector<icaltimetype>& out);

}  // namespace notes
