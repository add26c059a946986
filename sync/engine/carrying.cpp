#include <QElapsedTimer>
#include <QTimer>

#include "sync/engine/actions.h"
#include "sync/engine/plan.h"
#include "sync/resource_text.h"

namespace calsync::engine {
namespace {

// Failures that end the whole sync, against those of one item.
bool StopsTheSync(ErrorKind kind) {
  return kind != ErrorKind::ChangedOnServer && kind != ErrorKind::Refused && kind != ErrorKind::NotFound &&
         kind != ErrorKind::None;
}

}  // namespace

void Carrying::start(Done done) {
  done_ = std::move(done);
  nextTask();
}

// Takes the tasks one after another. A task that ends at once (nothing
// to send, a write here) calls nextTask again from within execute: that
// only asks this loop to go on, so tens of thousands of items never
// stack up calls. The loop gives the event loop a turn every few
// milliseconds, so a window that runs the sync keeps answering while
// thousands of the server's items are filed here.
void Carrying::nextTask() {
  if (stepping_) {
    goOn_ = true;
    return;
  }
  stepping_ = true;
  QElapsedTimer turn;
  turn.start();
  do {
    goOn_ = false;
    if (stopping_ || round_.tasks.empty()) {
      stepping_ = false;
      if (out_ > 0) return;  // the last answer comes back here
      return done_(stopping_);
    }
    if (out_ >= kMaxOut) break;  // an answer comes back here
    if (turn.elapsed() >= kTurnMs) {
      stepping_ = false;
      QTimer::singleShot(0, owner_, [this] { nextTask(); });
      return;
    }
    Task task = std::move(round_.tasks.front());
    round_.tasks.pop_front();
    const int before = out_;
    execute(std::move(task));
    if (out_ > before) goOn_ = true;  // a request went out: the next may go too
  } while (goOn_);
  stepping_ = false;
}

// A failure that ends the sync: nothing more starts, and it ends once the
// answers still out are in (what they did is kept too).
void Carrying::stopAfterOut(const SyncError& error) {
  if (!stopping_) stopping_ = error;
  nextTask();
}

// A request for one item failed: an item's failure is told and the sync
// goes on; anything else ends it here.
void Carrying::failed(const Task& task, const SyncError& error) {
  if (error.kind == ErrorKind::ChangedOnServer && !task.after412) {
    Task again = task;
    again.after412 = true;
    return refetch(std::move(again));
  }
  if (StopsTheSync(error.kind)) return stopAfterOut(error);
  round_.problem(task.uid, error.text);
  nextTask();
}

// The server's version changed under us (412), or has no ETag to match:
// fetch it and decide again, once.
void Carrying::refetch(Task task) {
  const QString path = round_.pathFor(task.uid);
  client_.get(urlOf(path), out<Fetched>([this, task, path](const Fetched& f) mutable {
    if (!f.error.ok()) return failed(task, f.error);
    refetched(std::move(task), path, f);
  }));
}

void Carrying::refetched(Task task, const QString& path, const Fetched& f) {
  ServerItem item{path, {}, std::nullopt, false};
  if (!f.resources.empty() && f.resources.front().text) {
    const std::string text = f.resources.front().text->toStdString();
    const ResourceText read = ReadResourceText(text);
    if (!read.ok() || read.uid != task.uid) {
      round_.problem(task.uid, path + QStringLiteral(" on the server holds another entry"));
      return nextTask();
    }
    item.present = true;
    item.text = text;
    item.etag = f.resources.front().etag.value_or(QString()).toStdString();
  }
  round_.server[task.uid] = item;
  task.refetched = true;
  task.facts = FactsOf(round_, local_, task.uid);
  task.action = Decide(task.facts);
  const int before = out_;
  execute(std::move(task));
  if (out_ > before) nextTask();  // a request went out again: the others may go on
}

QUrl Carrying::urlOf(const QString& path) const { return UrlOfPath(round_.options.collection, path); }

}  // namespace calsync::engine
