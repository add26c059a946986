#include "sync/engine/round.h"

#include "sync/account.h"

namespace calsync::engine {

std::string Hash(const std::string& text) { return HashHex(QByteArray::fromStdString(text)); }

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

QString Condition(const std::string& etag) {
  if (etag.empty() || etag.rfind("W/", 0) == 0) return {};
  return QString::fromStdString(etag);
}

void Round::problem(const std::string& what, const QString& why) {
  settled = false;
  report.problems.push_back(what + ": " + why.toStdString());
}

void Round::record(const std::string& uid, const QString& path, const std::string& etag,
                   const std::string& localText, const std::string& serverHash) {
  // A resource the state did not hold at its token was named by the
  // listing since that token, made since it or not: while the token stays,
  // that listing names it as long as it is there (closing.cpp clears the
  // mark when the token moves on).
  const auto before = next.byUid.find(uid);
  const auto known = loaded.byUid.find(uid);
  const bool knownThen = known != loaded.byUid.end() && known->second.href == path.toStdString();
  const bool created = (before != next.byUid.end() && before->second.createdSinceToken) || !knownThen;
  next.byUid[uid] = ResourceRecord{path.toStdString(), etag, Hash(localText), serverHash, created};
}

QString Round::pathFor(const std::string& uid) const {
  const auto item = server.find(uid);
  return item != server.end() ? item->second.path : pathToCreate(uid);
}

QString Round::pathToCreate(const std::string& uid) const {
  const auto record = loaded.byUid.find(uid);
  if (record != loaded.byUid.end()) return QString::fromStdString(record->second.href);
  return AsDirectory(options.collection.path(QUrl::FullyDecoded)) + NewResourceName(uid);
}

}  // namespace calsync::engine
