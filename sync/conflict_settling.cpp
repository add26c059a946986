/*
 * Carries out the answers given to conflict questions, one after the other, on the local side or
 * the server. An empty text on either side stands for a deletion throughout. Writes to the server
 * are bound to the version the question showed: by ETag where a strong one is known, else by
 * fetching and comparing the text first. A failed answer is noted as a problem and the next one
 * still runs. The client and the local side are held by reference and must outlive the run.
 */
#include "sync/conflict_settling.h"

#include <QTimer>
#include <memory>

#include "sync/conflict_text.h"
#include "sync/sync_engine.h"

namespace calsync {
namespace {

// Texts compare as the server stores them: a multiget gives LF line ends
// where a GET gives CR LF.
QByteArray Lines(QByteArray text) {
  // CR LF must go first; the other way round, "a\r\nb" would become "a", an empty line and "b".
  text.replace("\r\n", "\n");
  text.replace('\r', '\n');
  return text;
}

// A weak ETag cannot be matched with If-Match.
QString Condition(const std::string& etag) {
  // The empty result sends SettleConflict to its compare-by-text way, for an unknown ETag as for
  // one like W/"5".
  if (etag.empty() || etag.rfind("W/", 0) == 0) return {};
  return QString::fromStdString(etag);
}

SyncError Error(ErrorKind kind, const QString& text) {
  SyncError error;
  error.kind = kind;
  error.text = text;
  return error;
}

// Makes the local side match the server, which means removing the item when the server's text is
// empty. error is written only on failure.
void KeepServers(LocalSide& local, const ConflictItem& conflict, SyncError& error) {
  if (conflict.serverText.empty()) {
    const std::string failed = local.remove(conflict.uid);
    if (!failed.empty()) error = Error(ErrorKind::LocalFailed, QString::fromStdString(failed));
    return;
  }
  const LocalPut put = local.put(conflict.uid, conflict.serverText);
  if (!put.error.empty()) error = Error(ErrorKind::LocalFailed, QString::fromStdString(put.error));
}

}  // namespace

void SettleConflict(CalDavClient& client, LocalSide& local, const QUrl& collection,
                    const ConflictItem& conflict, Keep keep,
                    std::function<void(const SyncError&)> done) {
  // Shared, because several callbacks below may each need to call it, though only one does.
  auto finish = std::make_shared<std::function<void(const SyncError&)>>(std::move(done));
  if (keep == Keep::Server) {
    SyncError error;
    KeepServers(local, conflict, error);
    // Nothing is sent in this case, but done still comes from the event loop and not from inside
    // this call. With client as context, the call is dropped if the client is gone by then.
    QTimer::singleShot(0, &client, [finish, error] { (*finish)(error); });
    return;
  }

  // An item the server has never stored has no href and gets a new name in the collection.
  const QString path = conflict.href.empty()
                           ? AsDirectory(collection.path(QUrl::FullyDecoded)) + NewResourceName(conflict.uid)
                           : QString::fromStdString(conflict.href);
  const QUrl url = UrlOfPath(collection, path);
  // Over the server's version, what it holds that the item here cannot keep stays.
  const QByteArray mine = QByteArray::fromStdString(
      conflict.localText.empty() || conflict.serverText.empty()
          ? conflict.localText
          : local.textForServer(conflict.localText, conflict.serverText));
  auto written = [finish](const Written& w) {
    // Deleting what is gone already leaves what was wanted.
    (*finish)(w.error.kind == ErrorKind::NotFound ? SyncError{} : w.error);
  };

  // Gone on the server: with the item deleted here too there is nothing to do. Otherwise it is
  // created anew, and the put fails if something has appeared at that URL meanwhile.
  if (conflict.serverText.empty()) {
    if (mine.isEmpty()) {
      QTimer::singleShot(0, &client, [finish] { (*finish)({}); });
      return;
    }
    client.put(url, mine, QString(), written);  // If-None-Match: *
    return;
  }
  // The server does the check itself, in the same step as the write, so no fetch is needed.
  if (const QString condition = Condition(conflict.etag); !condition.isEmpty()) {
    if (mine.isEmpty()) {
      client.remove(url, condition, written);
    } else {
      client.put(url, mine, condition, written);
    }
    return;
  }
  // No ETag to name: write only over the very text the sync saw.
  const QByteArray seen = Lines(QByteArray::fromStdString(conflict.serverText));
  client.get(url, [&client, url, mine, seen, finish, written](const Fetched& fetched) {
    if (!fetched.error.ok() && fetched.error.kind != ErrorKind::NotFound) {
      (*finish)(fetched.error);
      return;
    }
    // A resource that is gone arrives without an error but also without text, so it counts as
    // changed and not as the same.
    const bool same = fetched.error.ok() && !fetched.resources.empty() &&
                      fetched.resources.front().text && Lines(*fetched.resources.front().text) == seen;
    if (!same) {
      (*finish)(Error(ErrorKind::ChangedOnServer,
                      QStringLiteral("%1 changed on the server again").arg(Shown(url))));
      return;
    }
    if (mine.isEmpty()) {
      client.remove(url, QString(), written);
    } else {
      client.putUnconditionally(url, mine, written);
    }
  });
}

// Brings answers up to date with the local texts as they are now, uid to text. Say the question
// showed "A" and the item now reads "B": an answer for the server is dropped, as it would
// overwrite an edit nobody was asked about, while an answer for the local side stays and now sends
// "B".
std::vector<ConflictAnswer> AnswersStillValid(std::vector<ConflictAnswer> answers,
                                              const std::map<std::string, std::string>& now) {
  std::vector<ConflictAnswer> valid;
  for (ConflictAnswer& answer : answers) {
    const auto it = now.find(answer.conflict.uid);
    // A uid missing from now means the item was deleted since, written as an empty text.
    const std::string current = it == now.end() ? std::string() : it->second;
    if (answer.keep == Keep::Server && current != answer.conflict.localText) continue;
    answer.conflict.localText = current;
    valid.push_back(std::move(answer));
  }
  return valid;
}

namespace {

// The state of one run, shared by its callbacks and freed when the last of them lets go.
struct Settling {
  CalDavClient& client;
  LocalSide& local;
  QUrl collection;
  std::vector<ConflictAnswer> answers;
  std::vector<std::string> problems;
  std::function<void(const std::vector<std::string>&)> done;
};

// Settles the answer at index and goes on to the next from its callback, so no two are under way
// at once. Past the end it reports the problems, an empty list if there were none.
void SettleFrom(std::shared_ptr<Settling> settling, std::size_t index) {
  if (index >= settling->answers.size()) {
    settling->done(settling->problems);
    return;
  }
  const ConflictAnswer& answer = settling->answers[index];
  SettleConflict(settling->client, settling->local, settling->collection, answer.conflict,
                 answer.keep, [settling, index](const SyncError& e) {
                   if (e.kind == ErrorKind::ChangedOnServer) {
                     settling->problems.push_back(e.text.toStdString() +
                                                  "; the next sync asks about it again");
                   } else if (!e.ok()) {
                     settling->problems.push_back(e.text.toStdString());
                   }
                   SettleFrom(settling, index + 1);
                 });
}

}  // namespace

void SettleAnswers(CalDavClient& client, LocalSide& local, const QUrl& collection,
                   std::vector<ConflictAnswer> answers,
                   std::function<void(const std::vector<std::string>& problems)> done) {
  auto settling = std::make_shared<Settling>(
      Settling{client, local, collection, std::move(answers), {}, std::move(done)});
  // Started from the event loop, so done is not called before SettleAnswers returns, even with no
  // answers.
  QTimer::singleShot(0, &client, [settling] { SettleFrom(settling, 0); });
}

// True if either side lies on day, so an item moved from Monday to Tuesday is found on both.
// Without a time the day is enough; with one, hour and minute must match too.
bool ConflictIsAt(const ConflictItem& conflict, const calendar::Date& day,
                  const std::optional<std::pair<int, int>>& time, const ical::LocalZone& zone) {
  for (const std::string* text : {&conflict.localText, &conflict.serverText}) {
    const std::optional<ConflictSide> side = DescribeConflictSide(*text, zone);
    // A side that has no date differs from day as well and is passed over.
    if (!side || side->date != day) continue;
    if (!time) return true;
    // Diary days and all-day series have no hour to compare, so they match only when no time is
    // asked for.
    const bool timed = side->kind == ConflictSide::Kind::Note ||
                       (side->kind == ConflictSide::Kind::Series && !side->allDay);
    if (timed && side->hour == time->first && side->minute == time->second) return true;
  }
  return false;
}

}  // namespace calsync
