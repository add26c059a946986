#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sync/account_settings.h"
#include "sync/conflict_settling.h"
#include "sync/local_side.h"
#include "sync/sync_engine.h"

// One sync of the data directory at a time, for the calendar window. The
// files are read on a thread of their own (twenty years of notes and diary
// days take half a second); the requests, and each write of the server's
// versions here, run on the window's event loop between its other work, so
// the window keeps answering. The window may save what the user types
// meanwhile: the local side is guarded so that nothing typed is written
// over with what the sync decided from an older reading.
class WindowSync : public QObject {
 public:
  struct Ended {
    calsync::SyncReport report;
    std::vector<calsync::ConflictItem> conflicts;
    std::string notice;             // what preparing the files did, for the user
    bool changedMeanwhile = false;  // an item changed here while it ran: sync again
    int datesLeftOut = 0;           // notes and days on a day other calendars lack, not synced
  };
  using Answer = calsync::ConflictAnswer;

  explicit WindowSync(QObject* parent = nullptr);
  ~WindowSync() override;

  bool Running() const { return running_; }

  // Starts one sync with the account's calendar; false (done is not called)
  // while a sync or a settling runs. stamp: changes whenever the window
  // writes a data file. allowDeletions: the user confirmed that this sync
  // may delete most of a side. done is called once, from the event loop.
  bool Start(const calsync::AccountSettings& account, const QString& password,
             const std::string& dataDirectory, int minuteStep, bool allowDeletions,
             std::function<std::string()> stamp, std::function<void(const Ended&)> done);

  // Settles the answered items one after another, as the sync service's
  // AnswersStillValid and SettleAnswers say. done gets what could not be
  // settled, for the user; the next sync records the rest.
  bool Settle(const calsync::AccountSettings& account, const QString& password,
              const std::string& dataDirectory, int minuteStep, std::vector<Answer> answers,
              std::function<void(const std::vector<std::string>& problems)> done);

  // Cuts a running sync short: nothing more is done or called back. Safe at
  // any moment: the next sync picks up where this one stopped.
  void Abort();

 private:
  struct Run;
  // The run has ended: it goes, then tell runs.
  void Retire(std::function<void()> tell);

  std::unique_ptr<Run> run_;
  std::vector<std::unique_ptr<Run>> retired_;  // ended within their own callbacks
  bool running_ = false;
  int aborts_ = 0;
};

// Changes whenever a file is made, replaced or removed in the directory:
// its modification time, to the nanosecond.
std::string DirectoryStamp(const std::string& directory);
