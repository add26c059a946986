/*
 * Ties help topic numbers to pages compiled into the program, and joins that table with a contents
 * page and a page on using help in one book; topic 81, for example, leads to import_preview.html.
 */
#include "resources/help_book.h"

#include "resources/ids.h"

namespace {
// The pages live in resources/help/ and are compiled in under qrc:/help/.
constexpr platform::HelpTopic kTopics[] = {
    {id::help::kContents, "qrc:/help/index.html"},
    {id::help::kCalendar, "qrc:/help/calendar.html"},
    {id::help::kNotes, "qrc:/help/notes.html"},
    {id::help::kRepeats, "qrc:/help/repeats.html"},
    {id::help::kDiary, "qrc:/help/diary.html"},
    {id::help::kSearch, "qrc:/help/search.html"},
    {id::help::kExchange, "qrc:/help/exchange.html"},
    {id::help::kImportPreview, "qrc:/help/import_preview.html"},
    {id::help::kReminders, "qrc:/help/reminders.html"},
    {id::help::kGoToDate, "qrc:/help/go_to_date.html"},
    {id::help::kPrint, "qrc:/help/print.html"},
    {id::help::kSync, "qrc:/help/sync.html"},
    {id::help::kOnThisDay, "qrc:/help/on_this_day.html"},
    {id::help::kAgenda, "qrc:/help/agenda.html"},
};
}  // namespace

// The contents page is named here and again as topic 0 in kTopics, so change both together.
const platform::HelpBook kHelpBook = {
    .contents = "qrc:/help/index.html",
    .usingHelp = "qrc:/help/using_help.html",
    .topics = kTopics,
};
