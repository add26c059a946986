// What the window tells of a sync's end: the status line always, a box for
// a failure a person can act on once while it lasts (never a loop of boxes
// on the interval), every failure of a sync the user asked for.
#include <gtest/gtest.h>

#include "shell/sync_telling.h"
#include "sync/sync_pacing.h"

namespace {

using calsync::ErrorKind;

// Only the kind and the text are set. Counts, problems and guard keep their defaults, so the
// report stands for a sync that failed before it did any work.
calsync::SyncReport Failed(ErrorKind kind, const char* text) {
  calsync::SyncReport report;
  report.error.kind = kind;
  report.error.text = text;
  return report;
}

// The error is left at its default, which the teller takes as success. Done(0) is a sync that
// found nothing to do.
calsync::SyncReport Done(int uploaded) {
  calsync::SyncReport report;
  report.uploadedNew = uploaded;
  return report;
}

// One sync's end together with what must come of it; whether it is boxed depends on the steps
// before it in the same case.
struct Step {
  calsync::SyncReport report;
  SyncTrigger trigger;
  bool boxed;
  bool pause;  // the automatic syncs pause after this failure (the pacing's rule)
};

struct TellingCase {
  const char* name;
  std::vector<Step> steps;
};

class SyncTellingTable : public testing::TestWithParam<TellingCase> {};

TEST_P(SyncTellingTable, BoxesOnlyWhatIsNewOrAskedFor) {
  // One teller serves all steps of a case, because it remembers what it has already boxed. A new
  // one per step would box every repeat.
  SyncTeller teller;
  int index = 0;
  for (const Step& step : GetParam().steps) {
    const SyncTelling told = teller.Tell(step.report, step.trigger, "https://dav.example/cal/", "9:30 AM");
    // An empty box text means that no box is shown.
    EXPECT_EQ(!told.box.empty(), step.boxed) << "step " << index;
    // The pause depends on the kind of error alone, so a repeat that is no longer boxed still
    // pauses.
    EXPECT_EQ(calsync::PausesAutomaticSyncs(step.report.error.kind), step.pause) << "step " << index;
    EXPECT_FALSE(told.status.empty()) << "step " << index;
    ++index;
  }
}

// The texts carry more than the status line shows: an address or the list of what was tried. Tests
// below compare the shortened line with the full box, so a change of wording here must be matched
// there.
const auto kRefused = Failed(ErrorKind::WrongPassword, "the server refused the user name or password");
const auto kDown = Failed(ErrorKind::Unreachable, "cannot reach the server; tried https://dav.example/ (Connection refused)");
const auto kGone = Failed(ErrorKind::CalendarGone, "the calendar https://dav.example/cal/ is no longer on the server");
const auto kFull = Failed(ErrorKind::Quota, "the server has no room left for the calendar (HTTP 507 Insufficient Storage)");
const auto kSlow = Failed(ErrorKind::Timeout, "https://dav.example/cal/ did not answer within 30 seconds");
constexpr SyncTrigger kAuto = SyncTrigger::Automatic;
constexpr SyncTrigger kAsked = SyncTrigger::Asked;

// UnreachableOnceWhileItLasts shows the memory at work: the first failure is boxed, the second is
// not, the success in between clears it, and the next failure is boxed as new. AnotherFailureIsNew
// shows that a different kind is boxed without a success in between. A timeout differs from the
// rest in that even its first automatic occurrence stays in the line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SyncTellingTable,
    testing::Values(
        TellingCase{"ARefusedPasswordOnceThenPaused",
                    {{kRefused, kAuto, true, true}, {kRefused, kAuto, false, true}, {kRefused, kAuto, false, true}}},
        TellingCase{"AskedForIsAlwaysTold", {{kRefused, kAuto, true, true}, {kRefused, kAsked, true, true}}},
        TellingCase{"UnreachableOnceWhileItLasts",
                    {{kDown, kAuto, true, false}, {kDown, kAuto, false, false}, {Done(1), kAuto, false, false},
                     {kDown, kAuto, true, false}}},
        TellingCase{"ATimeoutOnTheIntervalOnlyInTheLine", {{kSlow, kAuto, false, false}, {kSlow, kAsked, true, false}}},
        TellingCase{"ACalendarGoneOnceThenPaused", {{kGone, kAuto, true, true}, {kGone, kAuto, false, true}}},
        TellingCase{"NoRoomOnceWhileTheIntervalGoesOn", {{kFull, kAuto, true, false}, {kFull, kAuto, false, false}}},
        TellingCase{"AnotherFailureIsNew", {{kDown, kAuto, true, false}, {kRefused, kAuto, true, true}}},
        TellingCase{"SuccessIsNeverBoxed", {{Done(0), kAsked, false, false}, {Done(2), kAuto, false, false}}}),
    [](const testing::TestParamInfo<TellingCase>& info) { return info.param.name; });

TEST(SyncTelling, TheLineSaysWhenAndWhat) {
  SyncTeller teller;
  EXPECT_EQ(teller.Tell(Done(2), kAuto, "https://dav.example/cal/", "9:30 AM").status,
            "Synced at 9:30 AM: 2 sent to the server");
  const SyncTelling refused = teller.Tell(kRefused, kAuto, "https://dav.example/cal/", "9:45 AM");
  EXPECT_EQ(refused.status, "Sync failed at 9:45 AM: the server refused the user name or password");
  // rfind with position 0 can match only at the start, so this checks how the box begins and
  // leaves the advice after the blank line free.
  EXPECT_EQ(refused.box.rfind("The sync with https://dav.example/cal/ stopped: the server refused the user "
                              "name or password.\n\n",
                              0),
            0u)
      << refused.box;
  EXPECT_NE(refused.box.find("File, Sync..."), std::string::npos);
}

TEST(SyncTelling, TheLineHasTheFailureInAFewWordsAndTheBoxAllOfIt) {
  SyncTeller teller;
  const SyncTelling down = teller.Tell(kDown, kAuto, "https://dav.example/cal/", "9:30 AM");
  // The line drops everything from "; tried" on, while the box keeps it.
  EXPECT_EQ(down.status, "Sync failed at 9:30 AM: cannot reach the server");
  EXPECT_NE(down.box.find("tried https://dav.example/ (Connection refused)"), std::string::npos) << down.box;
  const SyncTelling gone = teller.Tell(kGone, kAuto, "https://dav.example/cal/", "9:35 AM");
  // Here the address is cut from the middle of the sentence, so the shortening is more than a cut
  // at the semicolon.
  EXPECT_EQ(gone.status, "Sync failed at 9:35 AM: the calendar is no longer on the server");
  EXPECT_NE(gone.box.find("the calendar https://dav.example/cal/ is no longer on the server"), std::string::npos);
}

// A server that goes away among the uploads: what went up is not "nothing".
TEST(SyncTelling, AServerLostPartWaySaysWhatWasDoneIsKept) {
  SyncTeller teller;
  // All counts are zero in this report, so the box may say that nothing was changed.
  EXPECT_NE(teller.Tell(kDown, kAsked, "https://dav.example/cal/", "9:30 AM").box.find("Nothing was changed."),
            std::string::npos);
  // A report can hold an error and finished work at once: the kind stays Unreachable, with 3
  // uploads counted.
  calsync::SyncReport partWay = kDown;
  partWay.uploadedNew = 3;
  // Asked for, because an automatic repeat of the same failure would give no box to look at.
  const std::string box = teller.Tell(partWay, kAsked, "https://dav.example/cal/", "9:35 AM").box;
  EXPECT_EQ(box.find("Nothing was changed"), std::string::npos) << box;
  EXPECT_NE(box.find("What this sync did before that is kept."), std::string::npos) << box;
}

TEST(SyncTelling, ItemsLeftAloneAreBoxedOnceWhileTheyStayTheSame) {
  calsync::SyncReport report = Done(1);
  // The sync itself succeeds, so the problems are counted in the line as "1 left alone" and
  // spelled out only in the box.
  report.problems = {"the note \"Dentist\" of 2026-12-17 at 9:30 AM cannot be filed: every time of its hour holds a note"};
  SyncTeller teller;
  const SyncTelling first = teller.Tell(report, kAuto, "https://dav.example/cal/", "9:30 AM");
  EXPECT_EQ(first.status, "Synced at 9:30 AM: 1 sent to the server; 1 left alone");
  EXPECT_NE(first.box.find("every time of its hour holds a note"), std::string::npos);
  // The same list on the interval stays silent, and asking for the sync shows it again.
  EXPECT_TRUE(teller.Tell(report, kAuto, "https://dav.example/cal/", "9:45 AM").box.empty());
  EXPECT_FALSE(teller.Tell(report, kAsked, "https://dav.example/cal/", "9:50 AM").box.empty());
  // The list now differs from the one already told, which makes it new even for an automatic sync.
  report.problems.push_back("another");
  EXPECT_FALSE(teller.Tell(report, kAuto, "https://dav.example/cal/", "10:00 AM").box.empty());
}

// A sync that deleted nothing because it would have deleted most of a side:
// the line says so, and the window's question (not a box) says the rest.
TEST(SyncTelling, ARefusalToDeleteMostOfASideIsToldInTheLine) {
  SyncTeller teller;
  calsync::SyncReport report;
  // The guard is separate from the error, so this is neither a failure nor a success and gets its
  // own "Not synced" line.
  report.guard = calsync::DeletionGuard{22, 22, true, true};
  const SyncTelling told = teller.Tell(report, kAsked, "https://dav.example/cal/", "9:30 AM");
  EXPECT_EQ(told.status, "Not synced at 9:30 AM: it would delete most of the server's calendar");
  // Even a sync that was asked for gives no box here, or the user would be told twice.
  EXPECT_TRUE(told.box.empty());
  // This flag alone chooses which side the line names: the server's calendar or this computer's.
  report.guard.onServer = false;
  EXPECT_EQ(teller.Tell(report, kAuto, "https://dav.example/cal/", "9:35 AM").status,
            "Not synced at 9:35 AM: it would delete most of this computer's calendar");
}

TEST(SyncTelling, ACertificateIsToldWithItsFingerprint) {
  calsync::SyncReport report = Failed(ErrorKind::Certificate,
                                      "the certificate of dav.example is not trusted: The certificate is self-signed");
  // Host and fingerprint travel in fields of their own; the error text has no fingerprint, so the
  // box must add it from there.
  report.error.certificateHost = "dav.example";
  report.error.certificateFingerprint = "AB:CD:EF";
  SyncTeller teller;
  const SyncTelling told = teller.Tell(report, kAuto, "https://dav.example/cal/", "9:30 AM");
  EXPECT_NE(told.box.find("dav.example is not trusted: The certificate is self-signed"), std::string::npos);
  EXPECT_NE(told.box.find("SHA-256 fingerprint is\nAB:CD:EF"), std::string::npos) << told.box;
  EXPECT_TRUE(calsync::PausesAutomaticSyncs(report.error.kind));
}

TEST(SyncTelling, ASyncThatCouldNotStartIsToldOnce) {
  SyncTeller teller;
  const std::string why = "the desktop's secret store holds no password for ann at https://dav.example/";
  // No sync ran, so there is no report; the teller gets the reason as text and uses it unshortened
  // in both line and box.
  const SyncTelling first = teller.TellNotStarted(why, kAuto, "9:30 AM");
  EXPECT_NE(first.box.find(why), std::string::npos);
  // Pacing and telling are separate objects: the teller decides on boxes, the pacing on whether
  // automatic syncs go on.
  calsync::SyncPacing pacing;
  pacing.NotStarted(true);  // a missing password pauses as a refused one does
  EXPECT_TRUE(pacing.Paused());
  EXPECT_EQ(first.status, "Not synced at 9:30 AM: " + why);
  EXPECT_TRUE(teller.TellNotStarted(why, kAuto, "9:35 AM").box.empty());
  // Reset forgets what was told, so the same reason is boxed again as if for the first time.
  teller.Reset();
  EXPECT_FALSE(teller.TellNotStarted(why, kAuto, "9:40 AM").box.empty());
}

// The notes and days on a 29 February other calendars lack, which a sync
// leaves out, are told as the export tells them: in the line every time,
// boxed when asked for or when they change, never again on the interval.
TEST(SyncTelling, DatesLeftOutAreToldAsTheExportTellsThem) {
  SyncTeller teller;
  const std::string kCalendar = "https://dav.example/cal/";
  // The last argument is the number of dates left out. The calls in the other tests omit it and
  // get no such part in their line.
  const SyncTelling first = teller.Tell(Done(1), kAuto, kCalendar, "9:30 AM", 2);
  EXPECT_EQ(first.status, "Synced at 9:30 AM: 1 sent to the server; 2 left out");
  EXPECT_EQ(first.box,
            "Left out: 2 notes or days on a 29 February that other calendars do not have.");
  // Only the number left out is compared: 2 again is silent, though this sync sent nothing and the
  // first sent one.
  EXPECT_EQ(teller.Tell(Done(0), kAuto, kCalendar, "9:45 AM", 2).box, "");
  EXPECT_EQ(teller.Tell(Done(0), kAsked, kCalendar, "9:50 AM", 2).box, first.box);
  // From 2 to 3 is a change, so it is boxed on the interval too.
  EXPECT_NE(teller.Tell(Done(0), kAuto, kCalendar, "10:00 AM", 3).box, "");
  const SyncTelling none = teller.Tell(Done(0), kAuto, kCalendar, "10:15 AM", 0);
  EXPECT_EQ(none.status, "Synced at 10:15 AM: nothing to do");
  // Falling to 0 is also a change, but there is nothing left to tell.
  EXPECT_EQ(none.box, "");
  // With items left alone, one box tells both.
  calsync::SyncReport alone = Done(0);
  alone.problems.push_back("the note \"Lunch\" cannot be filed");
  const SyncTelling both = teller.Tell(alone, kAsked, kCalendar, "10:30 AM", 1);
  EXPECT_NE(both.box.find("Left alone this time"), std::string::npos) << both.box;
  // The two parts are set apart by a blank line, with the items left alone first. The count is put
  // into a fixed sentence, so one date reads "1 notes or days".
  EXPECT_NE(both.box.find("\n\nLeft out: 1 notes or days"), std::string::npos) << both.box;
}

}  // namespace
