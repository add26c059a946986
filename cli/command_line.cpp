/*
 * Turns the arguments after the program's name into one CommandLine, and builds the usage text.
 * Parsing runs in a fixed order: the parser splits the arguments, one mode is chosen, options that
 * do not go with that mode are refused, a lone FILE is taken, and last the remaining values are
 * copied as plain text. The later checks compare against the chosen mode, so they cannot run
 * before it is known. A refusal comes back as Mode::Bad with its message. Both public functions
 * register the same Options, so what is accepted and what the help lists come from one place.
 */
#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QUrl>

namespace cli {

namespace {

// An option built with a value name at its end, such as FILE, demands a value, and parse fails
// when it is missing; one without is a plain flag. The members also serve as the keys for isSet
// and value, so a new option has to be listed in AddOptions too, or the parser calls it unknown.
struct Options {
  QCommandLineOption help{QStringList{"h", "help"}, "Show this help and exit."};
  QCommandLineOption reminders{
      "reminders", "Run the reminder agent: desktop notifications at the notes' times, no window."};
  QCommandLineOption exportTo{
      "export",
      "Export to an iCalendar FILE: each note as an event (its day and time as a floating "
      "start, the schedule's minute step as its duration, the note as its summary), each "
      "diary day as a journal entry (the day and its text). With no period, everything. Only "
      "reads, so it runs beside the window.",
      "FILE"};
  QCommandLineOption importFrom{
      "import",
      "Import an iCalendar FILE: an event that does not repeat becomes a note at its start "
      "in local time (a taken time moves to the next free one of its hour); a repeating or "
      "all-day event becomes one repeating or all-day note, kept whole as it came; of two "
      "copies of one event the newer revision is taken. Each journal entry becomes its day's "
      "diary text, or is added to it after a blank line. Importing the same file again adds "
      "nothing. Refused while the calendar window is open on the same data.",
      "FILE"};
  QCommandLineOption printPdf{
      "print-pdf",
      "Write the month's page, as File, Print prints it, to a PDF FILE: the caption, the "
      "grid with the moon marks and each day's notes. Only reads, so it runs beside the window.",
      "FILE"};
  QCommandLineOption sync{
      "sync",
      "Sync the notes, the repeating and all-day notes and the diary with the account's CalDAV "
      "calendar, once: what changed on either side goes to the other; an item changed on both "
      "sides is left as it is on both and listed (exit status 3). Refused while the calendar "
      "window is open on the same data."};
  QCommandLineOption server{"server",
                            "With --sync: the CalDAV server's address (https://, or http:// on this "
                            "machine), to set up or change the account.",
                            "URL"};
  QCommandLineOption user{"user", "With --sync: the user name on the server.", "NAME"};
  QCommandLineOption calendar{"calendar",
                              "With --sync: the calendar to use; without it the user's only "
                              "calendar, or a new \"Vespria\" one.",
                              "URL"};
  // A flag and not a value, since arguments can show in the process list and stay in the shell's
  // history.
  QCommandLineOption passwordStdin{
      "password-stdin",
      "With --sync: read the password from the first line of standard input; it is kept in the "
      "desktop's secret store, so later syncs need no password."};
  QCommandLineOption agenda{
      "agenda",
      "Print the coming days' notes, repeating and all-day notes, day by day, and exit. Only "
      "reads, so it runs beside the window."};
  QCommandLineOption days{"days", "With --agenda: how many days, 1 to 366; 7 by default.", "N"};
  QCommandLineOption format{"format", "With --agenda: text (the default) or json.", "FORMAT"};
  // TEXT has to be one argument, so it is quoted in a shell. Unquoted, --add tomorrow 9:30 Dentist
  // gives the value "tomorrow" and leaves 9:30 and Dentist as positional arguments, and
  // ParseCommandLine refuses the line, naming Dentist.
  QCommandLineOption add{
      "add",
      "File a note from one line such as \"tomorrow 9:30 Dentist\", \"fri 18:00 Choir\", "
      "\"2027-01-05 Flight to Oslo\" (all day) or \"every monday 8:00 Standup\", and say "
      "what was filed. A line it cannot read is refused. Refused while the calendar window is "
      "open on the same data.",
      "TEXT"};
  QCommandLineOption allowDeletions{
      "allow-deletions",
      "With --sync: let this sync delete most of one side's notes, repeats and diary days (all of "
      "them, or "
      "more than half and more than five). Without it such a sync deletes nothing and says so: a "
      "data folder moved away or a calendar made again empty looks just like everything deleted."};
  QCommandLineOption keep{
      "keep",
      "With --sync: settle the items changed on both sides (exit status 3) by "
      "keeping this computer's versions (mine) or the server's (theirs), then sync.",
      "mine|theirs"};
  QCommandLineOption item{
      "item",
      "With --keep: only the items changed on both sides that lie on this day, "
      "at this time when given (\"2027-01-05 9:30 AM\"), as the conflict list shows them.",
      "DAY [TIME]"};
  QCommandLineOption trustFingerprint{
      "trust-fingerprint",
      "With --sync: trust the server's certificate that failed verification (a self-signed one) "
      "when its SHA-256 fingerprint is this one, as the refusal shows it. Kept with the account.",
      "SHA256"};
  QCommandLineOption month{"month", "The month of --print-pdf (YYYY-MM); this month by default.",
                           "MONTH"};
  // Shared by three modes whose defaults differ, so no default value is set here: an empty text
  // leaves the choice to the command.
  QCommandLineOption from{"from",
                          "First day of the period (YYYY-MM-DD). Export: from the first day "
                          "there is; import: from one year before today; agenda: today.",
                          "DATE"};
  QCommandLineOption to{"to",
                        "Last day of the period (YYYY-MM-DD). Export: to the last day there "
                        "is; import: to two years after today.",
                        "DATE"};
  // Built in a lambda because the flag is set by a call after construction. A hidden option is
  // parsed as usual and only left out of helpText.
  QCommandLineOption day = [] {
    QCommandLineOption option{"day", "The day the window opens on (YYYY-MM-DD).", "DATE"};
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
  }();
};

void AddOptions(QCommandLineParser& parser, const Options& options) {
  parser.setApplicationDescription("Vespria, a desktop calendar with moon phases and a diary.");
  parser.addOptions({options.help, options.reminders, options.exportTo, options.importFrom,
                     options.printPdf, options.sync, options.server, options.user, options.calendar,
                     options.passwordStdin, options.allowDeletions, options.keep, options.item,
                     options.trustFingerprint, options.agenda, options.days, options.format,
                     options.add, options.month, options.from, options.to, options.day});
  // The parser only shows this in the help; it does not limit how many positional arguments come,
  // so ParseCommandLine counts them.
  parser.addPositionalArgument("FILE",
                               "An iCalendar file to import: the window opens (or the open one "
                               "is used) and shows what the import would do; OK files it.",
                               "[FILE]");
}

CommandLine Bad(CommandLine line, const QString& message) {
  line.mode = CommandLine::Mode::Bad;
  line.message = message;
  return line;
}

// The mode the options ask for, with its file or line; Bad when they ask
// for more than one.
void ChooseMode(const QCommandLineParser& parser, const Options& options, CommandLine& line) {
  // isSet is true once however often an option is repeated, so --sync --sync counts 1 and passes,
  // while --sync --agenda counts 2 and is refused. A new mode has to join this sum, or it could be
  // given beside another without a refusal.
  const int modes = int(parser.isSet(options.reminders)) + int(parser.isSet(options.exportTo)) +
                    int(parser.isSet(options.importFrom)) + int(parser.isSet(options.printPdf)) +
                    int(parser.isSet(options.sync)) + int(parser.isSet(options.agenda)) +
                    int(parser.isSet(options.add));
  // Help is tested before the count, so --help beside two modes still shows the help. With no mode
  // option no branch is taken and the line keeps its default, Mode::Window.
  if (parser.isSet(options.help)) {
    line.mode = CommandLine::Mode::Help;
  } else if (modes > 1) {
    line.mode = CommandLine::Mode::Bad;
    line.message =
        "Give only one of --reminders, --export, --import, --print-pdf, --sync, --agenda "
        "and --add.";
  } else if (parser.isSet(options.reminders)) {
    line.mode = CommandLine::Mode::Reminders;
  } else if (parser.isSet(options.exportTo)) {
    line.mode = CommandLine::Mode::Export;
    line.file = parser.value(options.exportTo);
  } else if (parser.isSet(options.importFrom)) {
    line.mode = CommandLine::Mode::Import;
    line.file = parser.value(options.importFrom);
  } else if (parser.isSet(options.printPdf)) {
    line.mode = CommandLine::Mode::PrintPdf;
    line.file = parser.value(options.printPdf);
  } else if (parser.isSet(options.sync)) {
    line.mode = CommandLine::Mode::Sync;
  } else if (parser.isSet(options.agenda)) {
    line.mode = CommandLine::Mode::Agenda;
  } else if (parser.isSet(options.add)) {
    line.mode = CommandLine::Mode::Add;
    line.addText = parser.value(options.add);
  }
}

// Why an option was given without the mode it goes with, or "" when none was.
QString MisplacedOption(const QCommandLineParser& parser, const Options& options,
                        CommandLine::Mode mode) {
  using Mode = CommandLine::Mode;
  // Mode::Help is let through here and in the checks below, so --help is not refused over a stray
  // option. The checks run in order and the first that applies gives the message.
  const bool account = parser.isSet(options.server) || parser.isSet(options.user) ||
                       parser.isSet(options.calendar) || parser.isSet(options.passwordStdin) ||
                       parser.isSet(options.allowDeletions) || parser.isSet(options.keep) ||
                       parser.isSet(options.item) || parser.isSet(options.trustFingerprint);
  if (account && mode != Mode::Sync && mode != Mode::Help) {
    return "--server, --user, --calendar, --password-stdin, --allow-deletions, --keep, --item and "
           "--trust-fingerprint go with --sync.";
  }
  const bool period = parser.isSet(options.from) || parser.isSet(options.to);
  if (period && mode != Mode::Export && mode != Mode::Import && mode != Mode::Agenda &&
      mode != Mode::Help) {
    return "--from and --to go with --export or --import, --from also with --agenda.";
  }
  // The period check above treats both ends alike and so lets --to pass with --agenda; this one
  // catches it. --agenda --from 2027-01-05 passes both, and adding --to 2027-01-09 stops here.
  if (mode == Mode::Agenda && parser.isSet(options.to)) {
    return "--agenda takes --from and --days, not --to.";
  }
  if ((parser.isSet(options.days) || parser.isSet(options.format)) && mode != Mode::Agenda &&
      mode != Mode::Help) {
    return "--days and --format go with --agenda.";
  }
  if (parser.isSet(options.month) && mode != Mode::PrintPdf && mode != Mode::Help) {
    return "--month goes with --print-pdf.";
  }
  // Window is the mode left when no mode option is given, so --day 2027-01-05 passes alone or with
  // a FILE, and is refused with --sync.
  if (parser.isSet(options.day) && mode != Mode::Window && mode != Mode::Help) {
    return "--day goes with the window only.";
  }
  return {};
}

// The options' values as given; the commands check them.
void TakeValues(const QCommandLineParser& parser, const Options& options, CommandLine& line) {
  // value returns an empty text for an option that was not given, which is how the fields say so;
  // the two flags are read with isSet instead. The file and the --add line are set elsewhere, by
  // ChooseMode or from the positional argument.
  line.day = parser.value(options.day);
  line.from = parser.value(options.from);
  line.to = parser.value(options.to);
  line.month = parser.value(options.month);
  line.days = parser.value(options.days);
  line.format = parser.value(options.format);
  line.server = parser.value(options.server);
  line.user = parser.value(options.user);
  line.calendar = parser.value(options.calendar);
  line.passwordStdin = parser.isSet(options.passwordStdin);
  line.allowDeletions = parser.isSet(options.allowDeletions);
  line.keep = parser.value(options.keep);
  line.item = parser.value(options.item);
  line.trustFingerprint = parser.value(options.trustFingerprint);
}

}  // namespace

// A line refused by one of the early returns has not been through TakeValues, so its option values
// are still empty: look at the mode before using them.
CommandLine ParseCommandLine(const QStringList& arguments) {
  CommandLine line;
  Options options;
  QCommandLineParser parser;
  AddOptions(parser, options);
  // QCommandLineParser takes the first entry as the program's name.
  if (!parser.parse(QStringList{"vespria"} + arguments)) return Bad(line, parser.errorText());
  const QStringList positional = parser.positionalArguments();
  if (positional.size() > 1) {
    return Bad(line, "Unexpected argument: " + positional.at(1) + " (give one file at a time)");
  }
  ChooseMode(parser, options, line);
  if (const QString why = MisplacedOption(parser, options, line.mode); !why.isEmpty()) {
    return Bad(line, why);
  }
  if (!positional.isEmpty()) {
    // An option's value is not positional: in --export out.ics week.ics the first name belongs to
    // --export, and week.ics is the one refused.
    if (line.mode != CommandLine::Mode::Window && line.mode != CommandLine::Mode::Help) {
      return Bad(line, "Unexpected argument: " + positional.first());
    }
    // A desktop may hand over a file:// address instead of a path.
    const QUrl url(positional.first());
    // Only a file address is converted, which also turns %20 back into a space. Any other text is
    // taken untouched, so a path such as 50%20off.ics keeps its percent sign.
    line.file = url.isLocalFile() ? url.toLocalFile() : positional.first();
  }
  TakeValues(parser, options, line);
  return line;
}

// The parser is only filled, not run: helpText needs just the registered options and the
// positional argument.
QString UsageText() {
  Options options;
  QCommandLineParser parser;
  AddOptions(parser, options);
  // Without an application object the parser cannot know the program's name.
  return parser.helpText().replace("<executable_name>", "vespria");
}

}  // namespace cli
