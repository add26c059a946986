#pragma once
#include <QString>
#include <QStringList>

namespace cli {

// What the program was asked to do on its command line.
struct CommandLine {
  enum class Mode {
    Window,     // no options, or a calendar FILE: the calendar window
    Help,       // --help: the usage text on standard output, status 0
    Bad,        // an unknown option or a missing value: `message`, status 2
    Reminders,  // --reminders: the reminder agent, without a window
    Export,     // --export FILE [--from DATE] [--to DATE]
    Import,     // --import FILE [--from DATE] [--to DATE]
    PrintPdf,   // --print-pdf FILE [--month YYYY-MM]
    Sync,       // --sync [--server URL --user NAME --password-stdin] [--calendar URL]
    Agenda,     // --agenda [--days N] [--from DATE] [--format text|json]
    Add,        // --add TEXT: a note from one line of quick entry
  };
  Mode mode = Mode::Window;
  QString file;  // the .ics file of --export / --import, the PDF of --print-pdf, or the window's FILE to offer
  QString month;  // --month YYYY-MM or empty, as given; checked by the command
  QString from;  // YYYY-MM-DD or empty, as given; checked by the command
  QString to;
  QString message;  // what was wrong, for Mode::Bad
  QString days;     // --days N of --agenda, as given; checked by the command
  QString format;   // --format of --agenda, as given
  QString addText;  // the line of --add
  // --sync's account, as given (empty when not); the password is never an
  // argument, only --password-stdin.
  QString server;
  QString user;
  QString calendar;
  bool passwordStdin = false;
  bool allowDeletions = false;  // --allow-deletions
  QString keep;                 // --keep mine|theirs
  QString item;                 // --item "YYYY-MM-DD[ TIME]"
  QString trustFingerprint;     // --trust-fingerprint SHA256
  // --day YYYY-MM-DD (not listed by --help): the window opens on that day.
  // The reminder agent's "Open" starts the window so; checked by the window.
  QString day;
};

// Reads the arguments after the program's name. Needs no application object.
CommandLine ParseCommandLine(const QStringList& arguments);

// The text `vespria --help` prints.
QString UsageText();

}  // namespace cli
