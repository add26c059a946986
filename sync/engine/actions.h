#pragma once
#include <QObject>
#include <functional>
#include <optional>

#include "sync/engine/round.h"

// The third step of a sync: the tasks carried out one after another, with
// a few requests out at once (the server works on one while this side
// makes the next). Each can fail alone: an item's failure is told and the
// rest go on; a failure of the whole (the server gone, no room here) starts
// nothing more, and what the answers still out did is kept too.
namespace calsync::engine {

class Carrying {
 public:
  // stopped: the failure that ended it early, none when every task was done.
  using Done = std::function<void(const std::optional<SyncError>& stopped)>;
  // owner: the engine; a turn given to the event loop ends with it.
  Carrying(QObject* owner, CalDavClient& client, LocalSide& local, Round& round)
      : owner_(owner), client_(client), local_(local), round_(round) {}
  void start(Done done);

 private:
  static constexpr int kMaxOut = 4;
  static constexpr qint64 kTurnMs = 20;

  void nextTask();
  // The answer to a request for an item, counted while it is out.
  template <typename Answer>
  std::function<void(const Answer&)> out(std::function<void(const Answer&)> then) {
    ++out_;
    return [this, then = std::move(then)](const Answer& answer) {
      --out_;
      then(answer);
    };
  }
  void stopAfterOut(const SyncError& error);
  void failed(const Task& task, const SyncError& error);
  void refetch(Task task);
  void refetched(Task task, const QString& path, const Fetched& fetched);
  QUrl urlOf(const QString& path) const;

  // One for each action (actions.cpp); the first takes the task to its own.
  void execute(Task task);
  void keepServerStamps(const Task& task);
  void recordInSync(const Task& task);
  void uploadCreate(const Task& task);
  void uploadUpdate(const Task& task);
  void deleteOnServer(const Task& task);
  void takeServer(const Task& task);
  void deleteLocally(const Task& task);
  void conflict(const Task& task);

  QObject* owner_;
  CalDavClient& client_;
  LocalSide& local_;
  Round& round_;
  Done done_;
  int out_ = 0;  // requests for items out: the sync ends only once every answer is in
  std::optional<SyncError> stopping_;  // a failure: nothing more is started
  bool stepping_ = false;              // within nextTask's loop
  bool goOn_ = false;                  // a task ended at once within that loop
};

}  // namespace calsync::engine
