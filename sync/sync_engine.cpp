#include "sync/sync_engine.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <set>

#include "sync/resource_text.h"
#include "sync/rules/sync_state.h"

namespace calsync {
namespace {

std::string Hash(const std::string& text) { return HashHex(QByteArray::fromStdString(text)); }

// The server's text comes through XML (a multiget), where every line end
// reads as LF, or as it is (a GET): its hash is taken with LF line ends.
std::string ServerHash(const std::string& text) {
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      lines += text[i];
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      lines += '\n';
    }
  }
  return Hash(lines);
}

// A weak ETag cannot be matched with If-Match; it is kept to see changes only.
QString Condition(const std::string& etag) {
  if (etag.empty() || etag.rfind("W/", 0) == 0) return {};
  return QString::fromStdString(etag);
}

// Failures that end the whole sync, against those of one item.
bool StopsTheSync(ErrorKind kind) {
  return kind != ErrorKind::ChangedOnServer && kind != ErrorKind::Refused &&
         kind != ErrorKind::NotFound && kind != ErrorKind::None;
}

// The server's side of one item as this sync sees it.
struct ServerItem {
  QString path;
  std::string etag;
  std::optional<std::string> text;  // when fetched
  bool present = false;
};

struct Task {
  std::string uid;
  ItemFacts facts;
  Action action = Action::Nothing;
  bool refetched = false;   // the server's version was fetched for this item
  bool after412 = false;    // ... because a write found it changed
};

}  // namespace

QString NewResourceName(const std::string& uid) {
  const bool plain = !uid.empty() && uid.size() <= 200 &&
                     std::all_of(uid.begin(), uid.end(), [](char c) {
                       return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                              (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '@';
                     }) &&
                     uid.front() != '.';
  const std::string stem = plain ? uid : HashHex(QByteArray::fromStdString(uid)).substr(0, 32);
  return QString::fromStdString(stem) + QStringLiteral(".ics");
}

struct SyncEngine::Round {
  CalDavClient& client;
  LocalSide& local;
  SyncOptions options;
  std::function<void(const SyncReport&)> done;

  SyncReport report;
  SyncState loaded;
  bool trusted = false;
  SyncState next;  // the state being built
  std::map<std::string, std::string> localItems;
  Listing listing;
  std::map<QString, FetchedResource> fetched;  // by path
  std::set<QString> unresolved;                // listed but not readable this time
  std::map<std::string, ServerItem> server;    // by UID
  std::set<std::string> unknown;               // UIDs whose server side is unknown
  std::deque<Task> tasks;
  std::set<std::string> createdNow;  // made on the server by this sync
  std::set<std::string> deletedNow;  // paths this sync deleted on the server
  std::optional<QString> caughtUp;   // a token from after this sync's own writes
  std::set<std::string> keptLocal;   // diary days the calendar does not take: never decided
  bool settled = true;
  bool running = false;

  QObject* owner;         // the engine: a turn given to the event loop ends with it
  bool stepping = false;  // within NextTask's loop
  // Requests for items out at once: the server works on one while this
  // side makes the next, and the sync ends only once every answer is in.
  static constexpr int kMaxOut = 4;
  int out = 0;
  std::optional<SyncError> stopping;  // a failure: nothing more is started
  bool goOn = false;      // a task ended at once within that loop
  static constexpr qint64 kTurnMs = 20;

  Round(QObject* e, CalDavClient& c, LocalSide& l, SyncOptions o)
      : client(c), local(l), options(std::move(o)), owner(e) {}

  void start() {
    running = true;
    report = SyncReport{};
    const LoadedState state = LoadSyncState(options.statePath);
    if (state.status == StateLoad::Failed) {
      return Stop(ErrorKind::LocalFailed, "the sync state cannot be read: " + state.problem);
    }
    trusted = state.status == StateLoad::Read;
    loaded = state.state;
    if (!trusted) {
      report.rebuilt = true;
      report.rebuildReason = state.status == StateLoad::Missing ? "no sync state yet"
                                                                : "the sync state is damaged: " + state.problem;
    }
    next = loaded;

    std::string error;
    std::map<std::string, std::string> items;
    if (!local.items(items, error)) return Stop(ErrorKind::LocalFailed, error);
    for (auto& [uid, text] : items) {
      if (!options.takesJournals) {
        const ResourceText read = ReadResourceText(text);
        if (read.ok() && read.hasJournal && !read.hasEvent) {
          ++report.journalsKeptLocal;
          keptLocal.insert(uid);
          continue;
        }
      }
      localItems.emplace(uid, std::move(text));
    }
    List();
  }

  void Stop(ErrorKind kind, const std::string& text) {
    SyncError error;
    error.kind = kind;
    error.text = QString::fromStdString(text);
    Finish(error, false);
  }

  // The listing: from the token when there is one the state can vouch for.
  void List() {
    const QUrl collection = options.collection;
    auto listed = [this](const Listing& l) { Listed(l); };
    if (!options.syncCollection) {
      client.listEtags(collection, listed);
      return;
    }
    const QString token = trusted ? QString::fromStdString(loaded.syncToken) : QString();
    client.listSince(collection, token, [this, collection, listed, token](const Listing& l) {
      // A token the server no longer knows (some servers fail on one with a
      // 5xx): list everything again, which is always safe.
      const bool retry = !token.isEmpty() && (l.tokenRefused || l.error.kind == ErrorKind::ServerFailed);
      if (retry) {
        client.listSince(collection, QString(), [this, collection, listed](const Listing& again) {
          if (again.reportUnsupported) {
            client.listEtags(collection, listed);
          } else {
            Listed(again);
          }
        });
      } else if (l.reportUnsupported || l.tokenRefused) {
        client.listEtags(collection, listed);
      } else {
        Listed(l);
      }
    });
  }

  const std::pair<const std::string, ResourceRecord>* RecordAt(const QString& path) const {
    const std::string href = path.toStdString();
    for (const auto& entry : loaded.byUid) {
      if (entry.second.href == href) return &entry;
    }
    return nullptr;
  }

  void Listed(const Listing& l) {
    if (!l.error.ok()) return Finish(l.error, false);
    listing = l;
    std::map<std::string, const ResourceRecord*> byHref;
    for (const auto& [uid, record] : loaded.byUid) byHref[record.href] = &record;
    QStringList wanted;
    for (const ListedResource& resource : listing.resources) {
      if (resource.removed) continue;
      const auto known = byHref.find(resource.path.toStdString());
      const bool same = known != byHref.end() && resource.etag && !resource.etag->isEmpty() &&
                        resource.etag->toStdString() == known->second->etag;
      if (!same) wanted += resource.path;
    }
    Fetch(wanted, 0);
  }

  void Fetch(const QStringList& wanted, qsizetype from) {
    if (from >= wanted.size()) return Decide();
    const QStringList batch = wanted.mid(from, options.batch);
    client.multiget(options.collection, batch, [this, wanted, from, batch](const Fetched& f) {
      if (!f.error.ok()) return Finish(f.error, false);
      for (const FetchedResource& resource : f.resources) fetched[resource.path] = resource;
      for (const QString& path : batch) {
        const auto it = fetched.find(path);
        if (it == fetched.end() || !it->second.text) {
          unresolved.insert(path);
          settled = false;
          report.problems.push_back(path.toStdString() + ": the server did not give its text");
        }
      }
      Fetch(wanted, from + batch.size());
    });
  }

  Side ServerSide(const std::string& uid) const {
    const auto record = loaded.byUid.find(uid);
    const auto item = server.find(uid);
    const bool present = item != server.end() && item->second.present;
    if (record == loaded.byUid.end()) return present ? Side::Added : Side::None;
    if (!present) return Side::Deleted;
    // The ETag last seen: unchanged, even where the server writes our text
    // its own way.
    if (!item->second.etag.empty() && item->second.etag == record->second.etag) return Side::Unchanged;
    if (item->second.text && ServerHash(*item->second.text) != record->second.serverHash) return Side::Changed;
    return Side::Unchanged;
  }

  Side LocalSideOf(const std::string& uid) const {
    const auto record = loaded.byUid.find(uid);
    const auto item = localItems.find(uid);
    if (record == loaded.byUid.end()) return item == localItems.end() ? Side::None : Side::Added;
    if (item == localItems.end()) return Side::Deleted;
    return Hash(item->second) == record->second.localHash ? Side::Unchanged : Side::Changed;
  }

  ItemFacts Facts(const std::string& uid) const {
    ItemFacts facts;
    facts.local = LocalSideOf(uid);
    facts.server = ServerSide(uid);
    facts.stateTrusted = trusted;
    const auto here = localItems.find(uid);
    const auto there = server.find(uid);
    if (here != localItems.end() && there != server.end() && there->second.text) {
      facts.texts = local.sameAsLocal(here->second, *there->second.text) ? Sameness::Same
                                                                          : Sameness::Different;
    }
    return facts;
  }

  void Decide() {
    std::set<QString> listedPaths;
    std::set<QString> removedPaths;
    for (const ListedResource& resource : listing.resources) {
      (resource.removed ? removedPaths : listedPaths).insert(resource.path);
    }
    // What the server holds by UID: first the texts fetched.
    for (const auto& [path, resource] : fetched) {
      if (!resource.text || unresolved.count(path)) continue;
      const std::string text = resource.text->toStdString();
      const ResourceText read = ReadResourceText(text);
      if (!read.ok()) {
        unresolved.insert(path);
        settled = false;
        report.problems.push_back(path.toStdString() + ": " + read.error);
        continue;
      }
      ServerItem item{path, resource.etag.value_or(QString()).toStdString(), text, true};
      const auto [it, added] = server.emplace(read.uid, item);
      if (!added) {
        // Two resources with one UID: the one the state knows stays, the
        // other is left alone and told.
        const auto record = loaded.byUid.find(read.uid);
        const bool takeNew = record != loaded.byUid.end() && record->second.href == path.toStdString();
        const QString other = takeNew ? it->second.path : path;
        if (takeNew) it->second = item;
        settled = false;
        report.problems.push_back(other.toStdString() + ": holds UID " + read.uid +
                                  " a second time; left alone");
      }
    }
    // Then what the state knows and the listing did not send again.
    for (const auto& [uid, record] : loaded.byUid) {
      if (server.count(uid)) continue;
      const QString path = QString::fromStdString(record.href);
      if (unresolved.count(path)) {
        unknown.insert(uid);
        continue;
      }
      // A listing of changes names every resource made since its token, so
      // one we made since then that it does not name is gone again.
      const bool named = listedPaths.count(path) > 0;
      const bool gone = removedPaths.count(path) || (listing.complete && !named) ||
                        (!listing.complete && record.createdSinceToken && !named);
      if (gone) continue;
      ServerItem item{path, record.etag, std::nullopt, true};
      for (const ListedResource& resource : listing.resources) {
        if (resource.path == path && resource.etag) item.etag = resource.etag->toStdString();
      }
      server.emplace(uid, item);
    }

    std::set<std::string> uids;
    for (const auto& entry : localItems) uids.insert(entry.first);
    for (const auto& entry : server) uids.insert(entry.first);
    for (const auto& entry : loaded.byUid) uids.insert(entry.first);
    for (const std::string& uid : uids) {
      if (keptLocal.count(uid)) continue;
      if (unknown.count(uid)) {
        settled = false;
        continue;
      }
      Task task;
      task.uid = uid;
      task.facts = Facts(uid);
      task.action = calsync::Decide(task.facts);
      tasks.push_back(std::move(task));
    }
    NextTask();
  }

  // Takes the tasks one after another. A task that ends at once (nothing
  // to send, a write here) calls NextTask again from within Execute: that
  // only asks this loop to go on, so tens of thousands of items never
  // stack up calls. The loop gives the event loop a turn every few
  // milliseconds, so a window that runs the sync keeps answering while
  // thousands of the server's items are filed here.
  void NextTask() {
    if (stepping) {
      goOn = true;
      return;
    }
    stepping = true;
    QElapsedTimer turn;
    turn.start();
    do {
      goOn = false;
      if (stopping || tasks.empty()) {
        stepping = false;
        if (out > 0) return;  // the last answer comes back here
        if (stopping) return Finish(*stopping, true);
        return CatchUp();
      }
      if (out >= kMaxOut) break;  // an answer comes back here
      if (turn.elapsed() >= kTurnMs) {
        stepping = false;
        QTimer::singleShot(0, owner, [this] { NextTask(); });
        return;
      }
      Task task = std::move(tasks.front());
      tasks.pop_front();
      const int before = out;
      Execute(std::move(task));
      if (out > before) goOn = true;  // a request went out: the next may go too
    } while (goOn);
    stepping = false;
  }

  // The answer to a request for an item, counted while it is out.
  template <typename Answer>
  std::function<void(const Answer&)> Out(std::function<void(const Answer&)> then) {
    ++out;
    return [this, then = std::move(then)](const Answer& answer) {
      --out;
      then(answer);
    };
  }

  // A failure that ends the sync: nothing more starts, and it ends once the
  // answers still out are in (what they did is kept too).
  void StopAfterOut(const SyncError& error) {
    if (!stopping) stopping = error;
    NextTask();
  }

  QUrl UrlOf(const QString& path) const { return UrlOfPath(options.collection, path); }

  void Record(const std::string& uid, const QString& path, const std::string& etag,
              const std::string& localText, const std::string& serverHash) {
    const auto before = next.byUid.find(uid);
    const bool created = before != next.byUid.end() && before->second.createdSinceToken;
    next.byUid[uid] = ResourceRecord{path.toStdString(), etag, Hash(localText), serverHash, created};
  }

  void Problem(const std::string& uid, const QString& why) {
    settled = false;
    report.problems.push_back(uid + ": " + why.toStdString());
  }

  // A request for one item failed: an item's failure is told and the sync
  // goes on; anything else ends it here.
  void Failed(const Task& task, const SyncError& error) {
    if (error.kind == ErrorKind::ChangedOnServer && !task.after412) {
      Task again = task;
      again.after412 = true;
      return Refetch(std::move(again));
    }
    if (StopsTheSync(error.kind)) return StopAfterOut(error);
    Problem(task.uid, error.text);
    NextTask();
  }

  // The server's version changed under us (412), or has no ETag to match:
  // fetch it and decide again, once.
  void Refetch(Task task) {
    const auto item = server.find(task.uid);
    const auto record = loaded.byUid.find(task.uid);
    const QString path = item != server.end()            ? item->second.path
                         : record != loaded.byUid.end() ? QString::fromStdString(record->second.href)
                                                        : AsDirectory(options.collection.path(QUrl::FullyDecoded)) + NewResourceName(task.uid);
    client.get(UrlOf(path), Out<Fetched>([this, task, path](const Fetched& f) mutable {
      if (!f.error.ok()) return Failed(task, f.error);
      ServerItem item{path, {}, std::nullopt, false};
      if (!f.resources.empty() && f.resources.front().text) {
        const std::string text = f.resources.front().text->toStdString();
        const ResourceText read = ReadResourceText(text);
        if (!read.ok() || read.uid != task.uid) {
          Problem(task.uid, path + QStringLiteral(" on the server holds another entry"));
          return NextTask();
        }
        item.present = true;
        item.text = text;
        item.etag = f.resources.front().etag.value_or(QString()).toStdString();
      }
      server[task.uid] = item;
      task.refetched = true;
      task.facts = Facts(task.uid);
      task.action = calsync::Decide(task.facts);
      const int before = out;
      Execute(std::move(task));
      if (out > before) NextTask();  // a request went out again: the others may go on
    }));
  }

  void Execute(Task task) {
    const std::string& uid = task.uid;
    const auto record = loaded.byUid.find(uid);
    const auto item = server.find(uid);
    const auto here = localItems.find(uid);
    switch (task.action) {
      case Action::Nothing:
        // The server's ETag may have moved while its text stayed the same.
        if (record != loaded.byUid.end() && item != server.end() && item->second.present) {
          next.byUid[uid].etag = item->second.etag;
          if (item->second.text) next.byUid[uid].serverHash = ServerHash(*item->second.text);
        }
        return NextTask();
      case Action::RecordInSync: {
        const std::string serverHash = item->second.text ? ServerHash(*item->second.text)
                                                          : record->second.serverHash;
        Record(uid, item->second.path, item->second.etag, here->second, serverHash);
        if (record == loaded.byUid.end() || task.facts.local != Side::Unchanged) ++report.matched;
        return NextTask();
      }
      case Action::Forget:
        next.byUid.erase(uid);
        return NextTask();
      case Action::UploadCreate: {
        const QString path = record != loaded.byUid.end()
                                 ? QString::fromStdString(record->second.href)
                                 : AsDirectory(options.collection.path(QUrl::FullyDecoded)) + NewResourceName(uid);
        const std::string text = here->second;
        client.put(UrlOf(path), QByteArray::fromStdString(text), QString(),
                   Out<Written>([this, task, path, text](const Written& w) {
                     if (!w.error.ok()) return Failed(task, w.error);
                     Record(task.uid, path, w.etag.toStdString(), text, ServerHash(text));
                     next.byUid[task.uid].createdSinceToken = true;
                     createdNow.insert(task.uid);
                     ++report.uploadedNew;
                     NextTask();
                   }));
        return;
      }
      case Action::UploadUpdate: {
        // What goes up is made from the server's text too (a note keeps
        // less than an event): fetched first when this sync has not, and
        // again just before where there is no ETag to name.
        const bool noEtag = Condition(item->second.etag).isEmpty();
        if ((!item->second.text || noEtag) && !task.refetched) return Refetch(task);
        const QString path = item->second.path;
        const std::string localText = here->second;
        const std::string text =
            item->second.text ? local.textForServer(localText, *item->second.text) : localText;
        const QString condition = Condition(item->second.etag);
        auto written = Out<Written>([this, task, path, localText, text](const Written& w) {
          if (!w.error.ok()) return Failed(task, w.error);
          Record(task.uid, path, w.etag.toStdString(), localText, ServerHash(text));
          ++report.uploadedChanged;
          NextTask();
        });
        // Without an ETag the text was fetched and compared just now.
        if (condition.isEmpty()) {
          client.putUnconditionally(UrlOf(path), QByteArray::fromStdString(text), written);
        } else {
          client.put(UrlOf(path), QByteArray::fromStdString(text), condition, written);
        }
        return;
      }
      case Action::DeleteOnServer: {
        const QString path = item->second.path;
        const QString condition = Condition(item->second.etag);
        if (condition.isEmpty() && !task.refetched) return Refetch(task);
        client.remove(UrlOf(path), condition, Out<Written>([this, task, path](const Written& w) {
          if (!w.error.ok() && w.error.kind != ErrorKind::NotFound) return Failed(task, w.error);
          next.byUid.erase(task.uid);
          deletedNow.insert(path.toStdString());
          if (w.error.ok()) ++report.deletedOnServer;
          NextTask();
        }));
        return;
      }
      case Action::TakeServer: {
        if (!item->second.text) {
          if (task.refetched) {
            Problem(uid, QStringLiteral("the server did not give its text"));
            return NextTask();
          }
          return Refetch(task);
        }
        const LocalPut put = local.put(uid, *item->second.text);
        if (!put.error.empty() && put.itemOnly) {
          Problem(uid, QString::fromStdString(put.error));
          return NextTask();
        }
        if (!put.error.empty()) {
          SyncError error;
          error.kind = ErrorKind::LocalFailed;
          error.text = QString::fromStdString(put.error);
          return StopAfterOut(error);
        }
        Record(uid, item->second.path, item->second.etag, put.text, ServerHash(*item->second.text));
        ++report.takenFromServer;
        return NextTask();
      }
      case Action::DeleteLocally: {
        const std::string error = local.remove(uid);
        if (!error.empty()) {
          SyncError failure;
          failure.kind = ErrorKind::LocalFailed;
          failure.text = QString::fromStdString(error);
          return StopAfterOut(failure);
        }
        next.byUid.erase(uid);
        ++report.deletedLocally;
        return NextTask();
      }
      case Action::Conflict: {
        ConflictItem conflict;
        conflict.uid = uid;
        conflict.local = task.facts.local;
        conflict.server = task.facts.server;
        if (here != localItems.end()) conflict.localText = here->second;
        if (item != server.end() && item->second.text) conflict.serverText = *item->second.text;
        if (item != server.end() && item->second.present) {
          conflict.href = item->second.path.toStdString();
          conflict.etag = item->second.etag;
        } else if (record != loaded.byUid.end()) {
          conflict.href = record->second.href;
        }
        local.conflict(conflict);
        report.conflicts.push_back(uid);
        settled = false;
        return NextTask();
      }
    }
  }

  // The token listed is from before this sync's own writes, so the next
  // sync would list them back and save the state again for nothing. When
  // the changes since that token are ours alone, the newer token is kept:
  // the next sync with nothing changed writes nothing. Anything else (a
  // change from elsewhere, a failure) keeps the older token, always safe.
  void CatchUp() {
    const bool wrote = report.uploadedNew + report.uploadedChanged + report.deletedOnServer > 0;
    if (!wrote || !settled || !listing.token || !options.syncCollection) return Finish({}, true);
    // Counted as out: the sync ends with this answer alone.
    client.listSince(options.collection, *listing.token, Out<Listing>([this](const Listing& l) {
      if (l.error.ok() && !l.tokenRefused && !l.reportUnsupported && l.token && OnlyOurs(l)) caughtUp = l.token;
      Finish({}, true);
    }));
  }

  bool OnlyOurs(const Listing& l) const {
    std::map<std::string, const ResourceRecord*> byHref;
    for (const auto& [uid, record] : next.byUid) byHref[record.href] = &record;
    for (const ListedResource& resource : l.resources) {
      const std::string path = resource.path.toStdString();
      const auto known = byHref.find(path);
      if (resource.removed) {
        if (known != byHref.end() || !deletedNow.count(path)) return false;
      } else if (known == byHref.end() || !resource.etag || known->second->etag.empty() ||
                 resource.etag->toStdString() != known->second->etag) {
        return false;
      }
    }
    return true;
  }

  // acted: the listing and the texts were read whole, so what was done (all
  // of it, or up to a failure) is kept in the state.
  void Finish(const SyncError& error, bool acted) {
    if (!running) return;
    running = false;
    report.error = error;
    if (acted) {
      const bool advance = error.ok() && settled && listing.token.has_value();
      if (advance) {
        // The token listed was taken before this sync's own writes; one
        // caught up after them has them all behind it.
        next.syncToken = (caughtUp ? *caughtUp : *listing.token).toStdString();
        for (auto& [uid, record] : next.byUid) {
          record.createdSinceToken = !caughtUp && createdNow.count(uid) > 0;
        }
      } else if (!listing.token || !trusted) {
        // Listed by ETags, or the state was rebuilt: the next sync lists everything.
        next.syncToken.clear();
        for (auto& entry : next.byUid) entry.second.createdSinceToken = false;
      }
      report.tokenAdvanced = advance && next.syncToken != loaded.syncToken;
      if (!trusted || next != loaded) {
        const storage::Status saved = SaveSyncState(options.statePath, next);
        if (saved.ok()) {
          report.stateSaved = true;
        } else if (report.error.ok()) {
          report.error.kind = ErrorKind::LocalFailed;
          report.error.text = QStringLiteral("the sync state cannot be saved: %1")
                                  .arg(QString::fromStdString(storage::Describe(*saved.failure)));
        }
      }
    }
    auto callback = std::move(done);
    callback(report);
  }
};

SyncEngine::SyncEngine(CalDavClient& client, LocalSide& local, SyncOptions options, QObject* parent)
    : QObject(parent), round_(std::make_unique<Round>(this, client, local, std::move(options))) {}

SyncEngine::~SyncEngine() = default;

void SyncEngine::run(std::function<void(const SyncReport&)> done) {
  // A fresh round each time: nothing of the last one carries over.
  round_ = std::make_unique<Round>(this, round_->client, round_->local, round_->options);
  round_->done = std::move(done);
  round_->start();
}

SyncReport RunSync(CalDavClient& client, LocalSide& local, const SyncOptions& options) {
  SyncEngine engine(client, local, options);
  SyncReport report;
  bool finished = false;
  QEventLoop loop;
  engine.run([&](const SyncReport& r) {
    report = r;
    finished = true;
    loop.quit();
  });
  if (!finished) loop.exec();
  return report;
}

std::string SyncReport::summary() const {
  std::string text;
  auto add = [&text](int count, const char* what) {
    if (count == 0) return;
    if (!text.empty()) text += ", ";
    text += std::to_string(count) + " " + what;
  };
  add(uploadedNew, "sent to the server");
  add(uploadedChanged, "changed on the server");
  add(deletedOnServer, "deleted on the server");
  add(takenFromServer, "taken from the server");
  add(deletedLocally, "deleted here");
  add(matched, "found the same on both sides");
  add(static_cast<int>(conflicts.size()), "changed on both sides (nothing written for them)");
  if (text.empty()) text = "nothing to do";
  if (journalsKeptLocal > 0) {
    text += "; " + std::to_string(journalsKeptLocal) +
            " diary days stay here: the calendar takes no journal entries";
  }
  return text;
}

}  // namespace calsync
