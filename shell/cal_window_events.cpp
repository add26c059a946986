// The file of repeating and all-day notes: read once at start, looked at
// again when another program changes it, and saved whenever a note in it
// changes. A file that cannot be read is told about once and never written
// over; the month files and the diary work without it.
#include <QApplication>

#include "notes/event_dialog.h"
#include "notes/occurrences.h"
#include "platform/message_box.h"
#include "platform/wait_cursor.h"
#include "shell/cal_window.h"

void TCalWindow::LoadEventsFile() {
  const notes::EventsResult result = notes::LoadEvents(state_.events, state_.dataDirectory);
  if (!result.ok) {
    // Told once for the run: looking at the file again says nothing more.
    if (!toldEventsDamage_) eventsToTell_.push_back(result.error);
    toldEventsDamage_ = true;
    return;
  }
  toldEventsDamage_ = false;
  for (const std::string& problem : notes::EventsProblems(state_.events)) {
    eventsToTell_.push_back(problem);
  }
}

void TCalWindow::TellEventsFile() {
  // Taken out first: a box's own event loop may come back here.
  std::vector<std::string> told;
  told.swap(eventsToTell_);
  for (const std::string& message : told) {
    platform::MessageBox(this, message, "Vespria", platform::MessageIcon::Exclamation);
  }
}

void TCalWindow::ShowEventsChangedOnDisk() {
  // Changes made here are merged with the file when they are saved.
  if (state_.events.changed || QApplication::activeModalWidget() != nullptr ||
      !notes::EventsFileChanged(state_.events, state_.dataDirectory)) {
    return;
  }
  LoadEventsFile();
  const int selected = DayList.Selected();
  if (state_.calendar.notesLoadPending == 0) {
    ListDay();
    DayList.Select(selected < DayList.Count() ? selected : -1);
  }
  TellEventsFile();
}

void TCalWindow::TakeInImportedEvents() {
  if (!notes::EventsFileChanged(state_.events, state_.dataDirectory)) return;
  if (state_.events.changed) {
    // Changes of its own that a failed save left here: saving now merges
    // them with what the import wrote, by UID, so neither is lost. Should it
    // fail again, they stay, and the imported notes come with the save that
    // succeeds.
    SaveChangedEvents();
  } else {
    LoadEventsFile();
  }
}

notes::EventsResult TCalWindow::WriteChangedEvents() {
  if (!state_.events.changed) return {};
  const notes::EventConflictQuestion ask = [this](const notes::EventConflict& conflict) {
    const auto quoted = [](const std::string& text, bool removed) {
      return removed || text.empty() ? std::string("no note") : "\"" + text + "\"";
    };
    const std::string question =
        "Another program changed the file of repeating and all-day notes while you changed the "
        "same note here.\n\n" +
        notes::EventWhen(state_.events, conflict.uid) + "\nHere: " +
        quoted(conflict.mine, conflict.mineRemoved) +
        "\nIn the file: " + quoted(conflict.theirs, conflict.theirsRemoved) +
        "\n\nKeep the note from here? Yes keeps it, No keeps the one in the file; the other "
        "is gone.";
    return platform::MessageBox(this, question, "Vespria", platform::MessageIcon::Question,
                                platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes
               ? notes::EventKeep::Mine
               : notes::EventKeep::Theirs;
  };
  platform::WaitCursor wait;
  ++state_.dataWrites;
  return notes::SaveEvents(state_.events, state_.dataDirectory, ask);
}

bool TCalWindow::SaveChangedEvents() {
  const notes::EventsResult result = WriteChangedEvents();
  if (result.ok) {
    toldEventsSaveFailure_.clear();
    return true;
  }
  if (!result.alreadyTold) {
    const std::string cause =
        result.failure ? result.fileName + "|" + std::to_string(static_cast<int>(result.failure->op)) +
                             "|" + std::to_string(result.failure->cause)
                       : result.fileName + "|" + result.error;
    TellOncePerCause(toldEventsSaveFailure_, cause,
                     result.error +
                         "\n\nThe change is kept here and saved with the next one, or when "
                         "Vespria closes, once the file can be written.");
  }
  return false;
}
