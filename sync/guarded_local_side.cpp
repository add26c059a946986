/*
 * Wraps another LocalSide and passes a write on only while the item still stands as the sync read
 * it. A successful items() fills decidedFrom_ and notes the stamp; put() and remove() then ask
 * mayWrite(), which reads again once the stamp has moved, and report success to wrote() so both
 * sets of texts stay current. The remaining calls go straight to inner_.
 */
#include "sync/guarded_local_side.h"

namespace calsync {
namespace {

const std::string* Find(const std::map<std::string, std::string>& items, const std::string& uid) {
  const auto it = items.find(uid);
  return it == items.end() ? nullptr : &it->second;
}

bool Same(const std::string* a, const std::string* b) {
  // An item absent from both readings counts as unchanged, so a new server item passes; absent
  // from just one, it was added or removed here meanwhile.
  if (a == nullptr || b == nullptr) return a == b;
  return *a == *b;
}

}  // namespace

GuardedLocalSide::GuardedLocalSide(LocalSide& inner, std::function<std::string()> stamp)
    : inner_(inner), stamp_(std::move(stamp)) {}

void GuardedLocalSide::useReading(bool ok, std::map<std::string, std::string> items,
                                  std::string error, std::string stampBefore) {
  reading_ = Reading{ok, std::move(items), std::move(error), std::move(stampBefore)};
}

bool GuardedLocalSide::items(std::map<std::string, std::string>& items, std::string& error) {
  if (reading_) {
    // A handed-over reading serves a single items() call, failed or not.
    Reading reading = std::move(*reading_);
    reading_.reset();
    seen_ = reading.stamp;
    if (!reading.ok) {
      error = reading.error;
      return false;
    }
    items = std::move(reading.items);
  } else {
    // Taken before the reading: a write during it shows as a change after.
    seen_ = stamp_();
    if (!inner_.items(items, error)) return false;
  }
  decidedFrom_ = items;
  now_.clear();
  readAgain_ = false;
  return true;
}

std::string GuardedLocalSide::mayWrite(const std::string& uid) {
  if (const std::string stamp = stamp_(); stamp != seen_) {
    std::string error;
    std::map<std::string, std::string> current;
    // When this reading fails, seen_ keeps the old stamp, so the next write tries again.
    if (!inner_.items(current, error)) return error;
    now_ = std::move(current);
    readAgain_ = true;
    seen_ = stamp;
  }
  // readAgain_ stays set until the next items(), so later writes are still compared even though
  // the stamp now matches.
  if (readAgain_ && !Same(Find(now_, uid), Find(decidedFrom_, uid))) {
    refused_ = true;
    return uid + " changed here while the sync ran; nothing was written over it";
  }
  return {};
}

void GuardedLocalSide::wrote(const std::string& uid, const std::string* text) {
  // Both maps take the write; otherwise a second write to the same uid would be refused over the
  // sync's own change.
  for (auto* items : {&decidedFrom_, &now_}) {
    if (text == nullptr || text->empty()) {
      items->erase(uid);
    } else {
      (*items)[uid] = *text;
    }
  }
  // Our own write moves the stamp too.
  seen_ = stamp_();
}

LocalPut GuardedLocalSide::put(const std::string& uid, const std::string& serverText) {
  if (std::string why = mayWrite(uid); !why.empty()) return LocalPut{std::move(why), {}};
  LocalPut put = inner_.put(uid, serverText);
  if (put.error.empty()) wrote(uid, &put.text);
  return put;
}

std::string GuardedLocalSide::remove(const std::string& uid) {
  if (std::string why = mayWrite(uid); !why.empty()) return why;
  std::string error = inner_.remove(uid);
  if (error.empty()) wrote(uid, nullptr);
  return error;
}

void GuardedLocalSide::conflict(const ConflictItem& item) { inner_.conflict(item); }

bool GuardedLocalSide::sameAsLocal(const std::string& localText, const std::string& serverText) const {
  return inner_.sameAsLocal(localText, serverText);
}

std::string GuardedLocalSide::textForServer(const std::string& localText, const std::string& serverText) const {
  return inner_.textForServer(localText, serverText);
}

}  // namespace calsync
