/*
 * Turns the gathered Round into its queue of tasks without writing to either side. Each UID is
 * classed on both sides against the loaded record, the two classes and a comparison of the texts
 * go to Decide, and the result is queued. CheckDeletions counts the queued tasks, so it has to run
 * after PlanActions. FactsOf is used again by Carrying::refetched, once the server's entry in the
 * Round has been replaced.
 */
#include "sync/engine/plan.h"

namespace calsync::engine {
namespace {

// Without a record an item can only be Added or None; with one, its absence means Deleted. That is
// why a UID whose server side is unknown must not be decided from this.
Side ServerSideOf(const Round& round, const std::string& uid) {
  const auto record = round.loaded.byUid.find(uid);
  const auto item = round.server.find(uid);
  const bool present = item != round.server.end() && item->second.present;
  if (record == round.loaded.byUid.end()) return present ? Side::Added : Side::None;
  if (!present) return Side::Deleted;
  // The ETag last seen: unchanged, even where the server writes our text
  // its own way.
  if (!item->second.etag.empty() && item->second.etag == record->second.etag) return Side::Unchanged;
  // Reached when the ETag is empty or differs, so the text decides: a new ETag on text with the
  // recorded hash is still Unchanged. Without a fetched text there is nothing to compare, and the
  // item counts as Unchanged.
  if (item->second.text && ServerHash(*item->second.text) != record->second.serverHash) return Side::Changed;
  return Side::Unchanged;
}

Side LocalSideOf(const Round& round, const std::string& uid) {
  const auto record = round.loaded.byUid.find(uid);
  const auto item = round.localItems.find(uid);
  if (record == round.loaded.byUid.end()) return item == round.localItems.end() ? Side::None : Side::Added;
  if (item == round.localItems.end()) return Side::Deleted;
  // The local side has no ETag, so the hash of the whole text is compared each time.
  return Hash(item->second) == record->second.localHash ? Side::Unchanged : Side::Changed;
}

}  // namespace

ItemFacts FactsOf(const Round& round, const LocalSide& local, const std::string& uid) {
  ItemFacts facts;
  facts.local = LocalSideOf(round, uid);
  facts.server = ServerSideOf(round, uid);
  facts.stateTrusted = round.trusted;
  const auto here = round.localItems.find(uid);
  const auto there = round.server.find(uid);
  // With a text missing on either side, texts keeps its default, as nothing was compared.
  if (here != round.localItems.end() && there != round.server.end() && there->second.text) {
    facts.texts = local.sameAsLocal(here->second, *there->second.text) ? Sameness::Same : Sameness::Different;
  }
  return facts;
}

void PlanActions(Round& round, const LocalSide& local) {
  // A set, so a UID found in several places gets one task.
  std::set<std::string> uids;
  for (const auto& entry : round.localItems) uids.insert(entry.first);
  for (const auto& entry : round.server) uids.insert(entry.first);
  for (const auto& entry : round.loaded.byUid) uids.insert(entry.first);
  for (const std::string& uid : uids) {
    if (round.keptLocal.count(uid) || round.othersOnly.count(uid) || round.hiddenHere.count(uid)) continue;
    // Deciding such an item could take it for deleted on the server. Clearing settled keeps the
    // token where it is, so the next sync can look again.
    if (round.unknown.count(uid)) {
      round.settled = false;
      continue;
    }
    Task task;
    task.uid = uid;
    task.facts = FactsOf(round, local, uid);
    task.action = Decide(task.facts);
    round.tasks.push_back(std::move(task));
  }
  // Matching pairs tasks with one another, so it needs the whole queue built first.
  if (!round.trusted) MatchRebuiltByContent(round, local);
  ReleaseHiddenCopies(round);
}

void ReleaseHiddenCopies(Round& round) {
  for (const std::string& uid : round.hiddenHere) {
    const auto item = round.server.find(uid);
    const bool onServer = round.othersOnly.count(uid) || (item != round.server.end() && item->second.present);
    if (!onServer) continue;  // not the server's to keep: left as it is
    Task task;
    task.uid = uid;
    task.action = Action::DeleteLocally;
    // Keeps this removal out of the count in CheckDeletions: hidden copies are not in localItems,
    // so the total held here leaves them out too.
    task.hiddenCopy = true;
    round.tasks.push_back(std::move(task));
  }
}

namespace {

// Of the items the last sync shared, those a side still holds: what the
// other side deleted since is no longer that side's to lose. One the server
// listed but could not give is still there.
int SharedStillOn(const Round& round, bool onServer) {
  // If the state records 10 items and 4 of them are gone from localItems, the count for this side
  // is 6.
  int count = 0;
  for (const auto& entry : round.loaded.byUid) {
    const std::string& uid = entry.first;
    if (!onServer) {
      count += round.localItems.count(uid) > 0;
      continue;
    }
    const auto item = round.server.find(uid);
    count += (item != round.server.end() && item->second.present) || round.unknown.count(uid) > 0;
  }
  return count;
}

}  // namespace

DeletionGuard CheckDeletions(const Round& round) {
  int onServer = 0;
  int here = 0;
  for (const Task& task : round.tasks) {
    onServer += task.action == Action::DeleteOnServer;
    here += task.action == Action::DeleteLocally && !task.hiddenCopy;
  }
  DeletionGuard guard;
  // When both sides are over the limit, only the server's numbers are reported.
  if (const int had = SharedStillOn(round, true); DeletesMostOf(onServer, had)) {
    guard = DeletionGuard{onServer, had, true, false};
  } else if (const int held = SharedStillOn(round, false); DeletesMostOf(here, held)) {
    guard = DeletionGuard{here, held, false, false};
  } else {
    return DeletionGuard{};
  }
  // With mass deletion allowed the counts are still returned, only not tripped.
  guard.tripped = !round.options.allowMassDeletion;
  return guard;
}

}  // namespace calsync::engine
