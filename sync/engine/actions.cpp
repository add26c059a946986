/*
 * Carries out the action chosen for each task, one task at a time. execute picks the method, which
 * ends by going on to nextTask, asking for a refetch, or reporting a failure; uploads and server
 * deletions do so from the client's callback. round_.loaded holds the earlier records and is only
 * read, while round_.next collects the new ones. An upload, deletion or takeover changes
 * round_.next only after the write has succeeded, so a failed one is not recorded as done.
 */
#include "sync/engine/actions.h"

namespace calsync::engine {
namespace {

SyncError LocalFailure(const std::string& text) {
  SyncError error;
  error.kind = ErrorKind::LocalFailed;
  error.text = QString::fromStdString(text);
  return error;
}

}  // namespace

void Carrying::execute(Task task) {
  switch (task.action) {
    case Action::Nothing: return keepServerStamps(task);
    case Action::RecordInSync: return recordInSync(task);
    // Only the record is dropped; neither side is written and the report counts nothing.
    case Action::Forget:
      round_.next.byUid.erase(task.uid);
      return nextTask();
    case Action::UploadCreate: return uploadCreate(task);
    case Action::UploadUpdate: return uploadUpdate(task);
    case Action::DeleteOnServer: return deleteOnServer(task);
    case Action::TakeServer: return takeServer(task);
    case Action::DeleteLocally: return deleteLocally(task);
    case Action::Conflict: return conflict(task);
  }
}

// Nothing to write; the server's ETag may have moved while its text stayed the same.
void Carrying::keepServerStamps(const Task& task) {
  const auto item = round_.server.find(task.uid);
  // The check for an earlier record matters because operator[] below would otherwise create one
  // for an item that was never recorded.
  if (round_.loaded.byUid.count(task.uid) && item != round_.server.end() && item->second.present) {
    ResourceRecord& record = round_.next.byUid[task.uid];
    record.etag = item->second.etag;
    if (item->second.text) record.serverHash = ServerHash(*item->second.text);
  }
  nextTask();
}

void Carrying::recordInSync(const Task& task) {
  const ServerItem& item = round_.server.at(task.uid);
  const auto record = round_.loaded.byUid.find(task.uid);
  // Without a fetched text the earlier record supplies the hash, so a task whose server item has
  // no text must have a record.
  const std::string serverHash = item.text ? ServerHash(*item.text) : record->second.serverHash;
  round_.record(task.uid, item.path, item.etag, round_.localItems.at(task.uid), serverHash);
  // An item already recorded and unchanged here only has its record renewed, and is not counted as
  // matched.
  if (record == round_.loaded.byUid.end() || task.facts.local != Side::Unchanged) ++round_.report.matched;
  nextTask();
}

void Carrying::uploadCreate(const Task& task) {
  const QString path = round_.pathToCreate(task.uid);
  const std::string text = round_.localItems.at(task.uid);
  client_.put(urlOf(path), QByteArray::fromStdString(text), QString(),
              out<Written>([this, task, path, text](const Written& w) {
                if (!w.error.ok()) return failed(task, w.error);
                round_.record(task.uid, path, w.etag.toStdString(), text, ServerHash(text));
                // Set after round_.record, so that writing the record cannot clear the mark.
                round_.next.byUid[task.uid].createdSinceToken = true;
                round_.createdNow.insert(task.uid);
                ++round_.report.uploadedNew;
                nextTask();
              }));
}

// What goes up is made from the server's text too (a note keeps less than
// an event): fetched first when this sync has not, and again just before
// where there is no ETag to name.
void Carrying::uploadUpdate(const Task& task) {
  const ServerItem& item = round_.server.at(task.uid);
  const QString condition = Condition(item.etag);
  // With both a text and an ETag the upload starts at once; lacking either, the task is refetched
  // once. The refetched flag prevents a loop: if the text is still missing afterwards, localText
  // goes up as it is.
  if ((!item.text || condition.isEmpty()) && !task.refetched) return refetch(task);
  const QString path = item.path;
  const std::string localText = round_.localItems.at(task.uid);
  const std::string text = item.text ? local_.textForServer(localText, *item.text) : localText;
  auto written = out<Written>([this, task, path, localText, text](const Written& w) {
    if (!w.error.ok()) return failed(task, w.error);
    // The two texts can differ, so the record takes localText for this side and the hash of the
    // text actually sent for the server's.
    round_.record(task.uid, path, w.etag.toStdString(), localText, ServerHash(text));
    ++round_.report.uploadedChanged;
    nextTask();
  });
  // Without an ETag the text was fetched and compared just now.
  if (condition.isEmpty()) {
    client_.putUnconditionally(urlOf(path), QByteArray::fromStdString(text), written);
  } else {
    client_.put(urlOf(path), QByteArray::fromStdString(text), condition, written);
  }
}

void Carrying::deleteOnServer(const Task& task) {
  const ServerItem& item = round_.server.at(task.uid);
  // Copied because the callback runs later and needs the path for deletedNow.
  const QString path = item.path;
  const QString condition = Condition(item.etag);
  if (condition.isEmpty() && !task.refetched) return refetch(task);
  client_.remove(urlOf(path), condition, out<Written>([this, task, path](const Written& w) {
    // An item already gone from the server is the result wanted: its record is dropped as well,
    // but it is not counted as deleted by this sync.
    if (!w.error.ok() && w.error.kind != ErrorKind::NotFound) return failed(task, w.error);
    round_.next.byUid.erase(task.uid);
    round_.deletedNow.insert(path.toStdString());
    if (w.error.ok()) ++round_.report.deletedOnServer;
    nextTask();
  }));
}

void Carrying::takeServer(const Task& task) {
  const ServerItem& item = round_.server.at(task.uid);
  if (!item.text) {
    // If a refetch brought no text either, the item is listed as a problem and the remaining tasks
    // go on.
    if (!task.refetched) return refetch(task);
    round_.problem(task.uid, QStringLiteral("the server did not give its text"));
    return nextTask();
  }
  const LocalPut put = local_.put(task.uid, *item.text);
  // itemOnly marks a failure that concerns this item alone, which is listed and passed over. Any
  // other local error goes to stopAfterOut instead of the next task.
  if (!put.error.empty() && put.itemOnly) {
    round_.problem(task.uid, QString::fromStdString(put.error));
    return nextTask();
  }
  if (!put.error.empty()) return stopAfterOut(LocalFailure(put.error));
  // The text recorded for this side is the one local_.put returned, which need not equal the
  // server's; the hash is taken from the server's own text.
  round_.record(task.uid, item.path, item.etag, put.text, ServerHash(*item.text));
  ++(task.heldHere ? round_.report.matched : round_.report.takenFromServer);
  nextTask();
}

void Carrying::deleteLocally(const Task& task) {
  const std::string error = local_.remove(task.uid);
  if (!error.empty()) return stopAfterOut(LocalFailure(error));
  // Erased only after the removal succeeded, so on failure the record stays.
  round_.next.byUid.erase(task.uid);
  if (!task.hiddenCopy) ++round_.report.deletedLocally;
  nextTask();
}

// Nothing is written for it on either side: the local side asks or lists it.
void Carrying::conflict(const Task& task) {
  ConflictItem conflict;
  conflict.uid = task.uid;
  conflict.local = task.facts.local;
  conflict.server = task.facts.server;
  const auto here = round_.localItems.find(task.uid);
  const auto item = round_.server.find(task.uid);
  const auto record = round_.loaded.byUid.find(task.uid);
  // localText stays empty when the item is absent here, which DescribeConflictSide reads as
  // deleted.
  if (here != round_.localItems.end()) conflict.localText = here->second;
  if (item != round_.server.end() && item->second.text) conflict.serverText = *item->second.text;
  // An item deleted on the server has no current path or ETag, so the href comes from the earlier
  // record and etag is left unset.
  if (item != round_.server.end() && item->second.present) {
    conflict.href = item->second.path.toStdString();
    conflict.etag = item->second.etag;
  } else if (record != round_.loaded.byUid.end()) {
    conflict.href = record->second.href;
  }
  local_.conflict(conflict);
  round_.report.conflicts.push_back(task.uid);
  // The item's record in round_.next is left as it was, and the round no longer counts as settled.
  round_.settled = false;
  nextTask();
}

}  // namespace calsync::engine
