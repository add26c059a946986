#include "sync/engine/gather.h"
#include "sync/resource_text.h"

namespace calsync::engine {
namespace {

// A fetched text by UID. Two resources with one UID: the one the state
// knows stays, the other is left alone and told.
void TakeFetched(Round& round, const QString& path, const FetchedResource& resource) {
  const std::string text = resource.text->toStdString();
  const ResourceText read = ReadResourceText(text);
  if (!read.ok()) {
    round.unresolved.insert(path);
    round.problem(path.toStdString(), QString::fromStdString(read.error));
    return;
  }
  if (read.othersOnly()) {
    round.othersOnly.insert(read.uid);
    return;
  }
  ServerItem item{path, resource.etag.value_or(QString()).toStdString(), text, true};
  const auto [it, added] = round.server.emplace(read.uid, item);
  if (added) return;
  const auto record = round.loaded.byUid.find(read.uid);
  const bool takeNew = record != round.loaded.byUid.end() && record->second.href == path.toStdString();
  const QString other = takeNew ? it->second.path : path;
  if (takeNew) it->second = item;
  round.problem(other.toStdString(),
                QString::fromStdString("holds UID " + read.uid + " a second time; left alone"));
}

// What the state knows and the listing did not send again: still there,
// with the ETag listed, unless the listing says it is gone.
void TakeRecorded(Round& round, const std::set<QString>& listedPaths, const std::set<QString>& removedPaths) {
  for (const auto& [uid, record] : round.loaded.byUid) {
    if (round.server.count(uid) || round.othersOnly.count(uid)) continue;
    const QString path = QString::fromStdString(record.href);
    if (round.unresolved.count(path)) {
      round.unknown.insert(uid);
      continue;
    }
    // A listing of changes names every resource made since its token, so
    // one we made since then that it does not name is gone again.
    const bool named = listedPaths.count(path) > 0;
    const bool complete = round.listing.complete;
    const bool gone = removedPaths.count(path) || (complete && !named) ||
                      (!complete && record.createdSinceToken && !named);
    if (gone) continue;
    ServerItem item{path, record.etag, std::nullopt, true};
    for (const ListedResource& resource : round.listing.resources) {
      if (resource.path == path && resource.etag) item.etag = resource.etag->toStdString();
    }
    round.server.emplace(uid, item);
  }
}

}  // namespace

void ViewServer(Round& round) {
  std::set<QString> listedPaths;
  std::set<QString> removedPaths;
  for (const ListedResource& resource : round.listing.resources) {
    (resource.removed ? removedPaths : listedPaths).insert(resource.path);
  }
  for (const auto& [path, resource] : round.fetched) {
    if (!resource.text || round.unresolved.count(path)) continue;
    TakeFetched(round, path, resource);
  }
  TakeRecorded(round, listedPaths, removedPaths);
}

}  // namespace calsync::engine
