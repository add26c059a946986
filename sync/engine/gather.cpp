/*
 * Fills the Round with what both sides hold before anything is decided. GatherLocal runs
 * synchronously and has to come first, because ServerGathering picks its token and compares ETags
 * with the state loaded there. The server half is a chain of callbacks (listing, then one batch of
 * texts after another) that ends in a single call of done_. Those callbacks hold this, so the
 * object has to live until done_ is called.
 */
#include "sync/engine/gather.h"

#include "sync/resource_text.h"

namespace calsync::engine {
namespace {

SyncError Failure(ErrorKind kind, const std::string& text) {
  SyncError error;
  error.kind = kind;
  error.text = QString::fromStdString(text);
  return error;
}

// A local item of none of the components the calendar shows; the local
// side's notes and days are found by a look at the text, unparsed.
bool HoldsOthersOnly(const std::string& text) {
  // A match anywhere in the text counts, even inside a description, so a doubtful item stays in
  // the sync rather than among the hidden ones.
  if (text.find("BEGIN:VEVENT") != std::string::npos || text.find("BEGIN:VJOURNAL") != std::string::npos) {
    return false;
  }
  return ReadResourceText(text).othersOnly();
}

}  // namespace

std::optional<SyncError> GatherLocal(Round& round, LocalSide& local) {
  const LoadedState state = LoadSyncState(round.options.statePath);
  // A state that cannot be read ends the sync here, while a missing or damaged one goes on as a
  // rebuild.
  if (state.status == StateLoad::Failed) {
    return Failure(ErrorKind::LocalFailed, "the sync state cannot be read: " + state.problem);
  }
  round.trusted = state.status == StateLoad::Read;
  round.loaded = state.state;
  if (!round.trusted) {
    round.report.rebuilt = true;
    round.report.rebuildReason = state.status == StateLoad::Missing
                                     ? "no sync state yet"
                                     : "the sync state is damaged: " + state.problem;
  }
  // Starting from a copy carries over the records of items this sync never touches; KeepState
  // later compares the two to see whether a save is needed.
  round.next = round.loaded;

  std::string error;
  std::map<std::string, std::string> items;
  if (!local.items(items, error)) return Failure(ErrorKind::LocalFailed, error);
  for (auto& [uid, text] : items) {
    if (HoldsOthersOnly(text)) {
      round.hiddenHere.insert(uid);
      continue;
    }
    // An entry left out of localItems would look deleted here if the state has a record of it, so
    // its UID goes into keptLocal, which PlanActions skips. Text that cannot be read, or that also
    // holds an event, stays in the sync.
    if (!round.options.takesJournals) {
      const ResourceText read = ReadResourceText(text);
      if (read.ok() && read.hasJournal && !read.hasEvent) {
        ++round.report.journalsKeptLocal;
        round.keptLocal.insert(uid);
        continue;
      }
    }
    round.localItems.emplace(uid, std::move(text));
  }
  return std::nullopt;
}

// The listing: from the token when there is one the state can vouch for.
void ServerGathering::start(Done done) {
  done_ = std::move(done);
  const QUrl collection = round_.options.collection;
  auto listed = [this](const Listing& l) { this->listed(l); };
  if (!round_.options.syncCollection) {
    client_.listEtags(collection, listed);
    return;
  }
  // An empty token lists everything. A rebuild needs that, since changes alone mean nothing
  // without the records they build on.
  const QString token = round_.trusted ? QString::fromStdString(round_.loaded.syncToken) : QString();
  client_.listSince(collection, token, [this, collection, listed, token](const Listing& l) {
    // A token the server no longer knows (some servers fail on one with a
    // 5xx): list everything again, which is always safe.
    const bool retry = !token.isEmpty() && (l.tokenRefused || l.error.kind == ErrorKind::ServerFailed);
    // Only a request that carried a token is retried, and the retry carries none, so this happens
    // at most once. Other errors go on to listed, which ends the gathering.
    if (retry) {
      client_.listSince(collection, QString(), [this, collection, listed](const Listing& again) {
        if (again.reportUnsupported) {
          client_.listEtags(collection, listed);
        } else {
          this->listed(again);
        }
      });
    } else if (l.reportUnsupported || l.tokenRefused) {
      // A refusal that gets here answered an empty token, so listing by ETags is what remains.
      client_.listEtags(collection, listed);
    } else {
      this->listed(l);
    }
  });
}

// What to fetch: every resource listed whose ETag is not the one last seen.
void ServerGathering::listed(const Listing& l) {
  if (!l.error.ok()) return done_(l.error);
  round_.listing = l;
  std::map<std::string, const ResourceRecord*> byHref;
  // The listing names paths while the state is keyed by UID, hence this index by href.
  for (const auto& [uid, record] : round_.loaded.byUid) byHref[record.href] = &record;
  QStringList wanted;
  for (const ListedResource& resource : l.resources) {
    if (resource.removed) continue;
    const auto known = byHref.find(resource.path.toStdString());
    // A missing or empty ETag never counts as the same, so such a resource is fetched every time.
    // With "a1" recorded, a listed "a1" is skipped and "a2" is fetched.
    const bool same = known != byHref.end() && resource.etag && !resource.etag->isEmpty() &&
                      resource.etag->toStdString() == known->second->etag;
    if (!same) wanted += resource.path;
  }
  fetch(wanted, 0);
}

// Fetches one batch, then calls itself from the answer. With 120 paths and a batch of 50 it asks
// for 50, 50 and 20, then ends at from = 120. The batch option has to be above zero, or from would
// not move.
void ServerGathering::fetch(const QStringList& wanted, qsizetype from) {
  if (from >= wanted.size()) return done_(std::nullopt);
  const QStringList batch = wanted.mid(from, round_.options.batch);
  client_.multiget(round_.options.collection, batch, [this, wanted, from, batch](const Fetched& f) {
    if (!f.error.ok()) return done_(f.error);
    for (const FetchedResource& resource : f.resources) round_.fetched[resource.path] = resource;
    for (const QString& path : batch) {
      const auto it = round_.fetched.find(path);
      // One path without text does not end the gathering: problem() clears settled, so the token
      // stays and the item is left for a later sync.
      if (it == round_.fetched.end() || !it->second.text) {
        round_.unresolved.insert(path);
        round_.problem(path.toStdString(), QStringLiteral("the server did not give its text"));
      }
    }
    fetch(wanted, from + batch.size());
  });
}

}  // namespace calsync::engine
