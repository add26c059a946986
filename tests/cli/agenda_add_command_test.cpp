// The command line's --agenda and --add: their output, their refusals of
// bad arguments and lines (status 2), the lock --add takes, and that what
// --add files is what the agenda lists.
#include <filesystem>

#include "cli/add_command.h"
#include "cli/agenda_command.h"
#include "storage/data_directory_lock.h"
#include "tests/exchange/exchange_test_support.h"

namespace {

// Passed to each command in place of the clock, so that "tomorrow" and "fri" give the same dates
// on every run.
constexpr calendar::Date kToday{2027, 1, 5};  // a Tuesday

class AgendaAddTest : public ExchangeTest {};

struct BadAgendaCase {
  const char* name;
  cli::AgendaArguments arguments;
  // A piece of the error text that must appear, naming the rejected option or the limit it broke.
  const char* why;
};

// The fixture already derives from a gtest test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BadAgendaTest : public AgendaAddTest, public ::testing::WithParamInterface<BadAgendaCase> {};

TEST_P(BadAgendaTest, IsRefusedWithTheUsageLine) {
  const cli::CommandOutcome outcome = cli::RunAgenda(Data(), GetParam().arguments, kToday);
  EXPECT_EQ(outcome.status, cli::kExitBadArguments);
  EXPECT_NE(outcome.error.find(GetParam().why), std::string::npos) << outcome.error;
  EXPECT_NE(outcome.error.find(cli::kAgendaUsage), std::string::npos) << outcome.error;
  // A refusal goes to the error text only, so a script reading the output never takes it for an
  // agenda.
  EXPECT_TRUE(outcome.output.empty());
}

// The arguments are days, start date and format, in that order. A number must be a number
// throughout, so 7x is refused rather than read as 7. Thirty-one days from 9999-12-20 would end on
// 19 January 10000, hence the refusal although both values are valid on their own.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadAgendaTest,
    ::testing::Values(BadAgendaCase{"zero_days", {"0", "", ""}, "--days 0"},
                      BadAgendaCase{"too_many_days", {"367", "", ""}, "1 to 366"},
                      BadAgendaCase{"no_number", {"7x", "", ""}, "--days 7x"},
                      BadAgendaCase{"negative", {"-3", "", ""}, "--days -3"},
                      BadAgendaCase{"no_date", {"", "2027-02-30", ""}, "--from 2027-02-30"},
                      BadAgendaCase{"past_9999", {"31", "9999-12-20", ""}, "past the year 9999"},
                      BadAgendaCase{"no_format", {"", "", "yaml"}, "--format yaml"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgendaAddTest, AddedNotesAreListedByTheAgenda) {
  for (const char* line : {"tomorrow 9:30 Dentist", "tomorrow 9:30 Dentist again",
                           "every monday 8:00 Standup", "2027-01-07 Flight to Oslo"}) {
    const cli::CommandOutcome added = cli::RunAdd(Data(), line, kToday);
    EXPECT_EQ(added.status, cli::kExitDone) << added.error;
  }
  const cli::CommandOutcome text = cli::RunAgenda(Data(), {}, kToday);
  EXPECT_EQ(text.status, cli::kExitDone) << text.error;
  // The second note for 9:30 is listed at 9:35, so two notes for the same time both survive.
  // Standup repeats weekly but appears once: the default period reaches 11 January and ends before
  // the 18th.
  EXPECT_EQ(text.output,
            "Wednesday 2027-01-06\n"
            "  9:30 AM   Dentist\n"
            "  9:35 AM   Dentist again\n"
            "Thursday 2027-01-07\n"
            "  All day   Flight to Oslo\n"
            "Monday 2027-01-11\n"
            "  8:00 AM   \u21BB Standup\n");
  // JSON gives times in 24-hour form, unlike the text form. One day starting on the 11th holds
  // just that day's Standup.
  const cli::CommandOutcome json = cli::RunAgenda(Data(), {"1", "2027-01-11", "json"}, kToday);
  EXPECT_EQ(json.output,
            "[\n  {\"date\": \"2027-01-11\", \"time\": \"08:00\", \"allDay\": false, \"text\": "
            "\"Standup\", \"calendar\": \"This computer\", \"repeating\": true}\n]\n");
}

TEST_F(AgendaAddTest, AnEmptyPeriodSaysSo) {
  const cli::CommandOutcome text = cli::RunAgenda(Data(), {"2", "", ""}, kToday);
  // The count includes the first day, so two days from the 5th end on the 6th.
  EXPECT_EQ(text.output, "Nothing from 2027-01-05 to 2027-01-06.\n");
  // An empty result is still valid JSON, an empty array instead of a sentence.
  EXPECT_EQ(cli::RunAgenda(Data(), {"2", "", "json"}, kToday).output, "[]\n");
  EXPECT_FALSE(std::filesystem::exists(Data()));  // reading made no directory
}

struct AddCase {
  const char* name;
  const char* line;
  const char* output;  // the start of what it prints
};

class AddTest : public AgendaAddTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddTest, SaysWhatItFiledWhereAndWhen) {
  const cli::CommandOutcome outcome = cli::RunAdd(Data(), GetParam().line, kToday);
  EXPECT_EQ(outcome.status, cli::kExitDone) << outcome.error;
  // rfind with position 0 can match only at the very start, so this is a prefix test. The rest of
  // the output names the file, whose path depends on the test's directory.
  EXPECT_EQ(outcome.output.rfind(GetParam().output, 0), 0u) << outcome.output;
}

// Today is Tuesday the 5th, so "fri" means the 8th and "every monday" first falls on the 11th. The
// long text is cut after 24 characters: "Appointment with the " has 21, which leaves room for
// "ort".
INSTANTIATE_TEST_SUITE_P(
    Lines, AddTest,
    ::testing::Values(
        AddCase{"timed", "fri 18:00 Choir", "Filed \"Choir\" on Friday 2027-01-08, 6:00 PM, in "},
        AddCase{"all_day", "2027-01-05 Flight to Oslo",
                "Filed \"Flight to Oslo\" on Tuesday 2027-01-05, all day, in "},
        AddCase{"repeating", "every monday 8:00 Standup",
                "Filed \"Standup\" on Monday 2027-01-11, 8:00 AM, every week, in "},
        AddCase{"cut", "tomorrow 9:00 Appointment with the orthodontist",
                "Filed \"Appointment with the ort\" on Wednesday 2027-01-06, 9:00 AM, in "}),
    [](const auto& info) { return std::string(info.param.name); });

// A note for a single day goes to a month file, while a repeating one goes to EVENTS.ICS; the
// output must name whichever was used, so the user can find it.
TEST_F(AgendaAddTest, AddNamesTheFileAndACut) {
  const cli::CommandOutcome month =
      cli::RunAdd(Data(), "tomorrow 9:00 Appointment with the orthodontist", kToday);
  EXPECT_NE(month.output.find(InData("MN20271.MDB")), std::string::npos) << month.output;
  EXPECT_NE(month.output.find("cut to its first 24 characters"), std::string::npos) << month.output;
  const cli::CommandOutcome events = cli::RunAdd(Data(), "every day 7:00 Pills", kToday);
  EXPECT_NE(events.output.find(InData("EVENTS.ICS")), std::string::npos) << events.output;
}

TEST_F(AgendaAddTest, AnUnreadableLineFilesNothing) {
  const cli::CommandOutcome outcome = cli::RunAdd(Data(), "tomorrow 25:00 Dentist", kToday);
  EXPECT_EQ(outcome.status, cli::kExitBadArguments);
  // The whole message is compared: it quotes the line, names the word that could not be read, and
  // repeats the part that was understood.
  EXPECT_EQ(outcome.error,
            "vespria: cannot read \"tomorrow 25:00 Dentist\": \"25:00\" is no time: write it as "
            "9:30, 18:00 or 6:30 pm.\nUnderstood: Wednesday 2027-01-06.\nNothing was filed.\n");
  // The line is refused before anything is stored, so not even the data directory is created.
  EXPECT_FALSE(std::filesystem::exists(Data()));
}

TEST_F(AgendaAddTest, AddIsRefusedWhileTheWindowHoldsTheData) {
  // Stands in for the open window; the lock object lives until the end of the test, so it covers
  // the call to RunAdd.
  const storage::DataDirectoryLock window(Data());
  // If the lock were not held, the refusal below would prove nothing.
  ASSERT_EQ(window.outcome(), storage::DataDirectoryLock::Outcome::Held);
  const cli::CommandOutcome outcome = cli::RunAdd(Data(), "tomorrow 9:30 Dentist", kToday);
  // The line itself is valid, so the status is the one for a failed command, not the one for bad
  // arguments.
  EXPECT_EQ(outcome.status, cli::kExitFailed);
  EXPECT_NE(outcome.error.find("nothing was filed"), std::string::npos) << outcome.error;
  EXPECT_FALSE(std::filesystem::exists(InData("MN20271.MDB")));
}

TEST_F(AgendaAddTest, AgendaReadsBesideTheWindow) {
  // The note has to be filed before the lock is taken, because adding is refused while it is held.
  // Reading needs no lock, so the agenda still lists the note.
  ASSERT_EQ(cli::RunAdd(Data(), "tomorrow 9:30 Dentist", kToday).status, cli::kExitDone);
  const storage::DataDirectoryLock window(Data());
  const cli::CommandOutcome outcome = cli::RunAgenda(Data(), {}, kToday);
  EXPECT_EQ(outcome.status, cli::kExitDone);
  EXPECT_NE(outcome.output.find("Dentist"), std::string::npos);
}

struct JsonCase {
  const char* name;
  std::string text;
  const char* json;
};

class JsonStringTest : public ::testing::TestWithParam<JsonCase> {};

// The returned text includes its surrounding quotes, so it can be written into the JSON as it is.
TEST_P(JsonStringTest, EscapesAsJsonWants) {
  EXPECT_EQ(cli::JsonString(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStringTest,
    ::testing::Values(
        JsonCase{"plain", "Dentist", "\"Dentist\""},
        JsonCase{"quote_and_backslash", "say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
        JsonCase{"controls", std::string("a\tb\x01", 4), "\"a\\u0009b\\u0001\""},
        JsonCase{"utf8_kept", "Caf\xC3\xA9 \xF0\x9F\x8E\x82", "\"Caf\xC3\xA9 \xF0\x9F\x8E\x82\""},
        JsonCase{"stray_byte", "Caf\xE9", "\"Caf\\ufffd\""},
        JsonCase{"cut_sequence", "x\xE2\x82", "\"x\\ufffd\\ufffd\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
