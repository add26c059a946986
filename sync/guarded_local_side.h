#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "sync/local_side.h"

namespace calsync {

// The local side of a sync that someone else may write while the sync runs:
// the calendar window saving what the user typed between two of the sync's
// requests. The sync decides each item from the texts items() gave; an item
// changed here since must not be written over with the server's version (or
// removed) on the strength of that older reading. So before each write here,
// when the stamp says someone else wrote meanwhile, the items are read again,
// and a write to an item that changed is refused: the sync stops, keeping
// what it did, and the next sync sees the change (and asks, where the server
// changed the item too).
class GuardedLocalSide : public LocalSide {
 public:
  // stamp: a value that changes whenever anyone but this sync may have
  // written the files (a count of the window's saves, the data directory's
  // modification time).
  GuardedLocalSide(LocalSide& inner, std::function<std::string()> stamp);

  // The items as read beforehand (on a thread of their own, say), with the
  // stamp taken before that reading: the next items() gives them instead of
  // reading again. ok false: the reading failed with error.
  void useReading(bool ok, std::map<std::string, std::string> items, std::string error,
                  std::string stampBefore);

  bool items(std::map<std::string, std::string>& items, std::string& error) override;
  LocalPut put(const std::string& uid, const std::string& serverText) override;
  std::string remove(const std::string& uid) override;
  void conflict(const ConflictItem& item) override;
  bool sameAsLocal(const std::string& localText, const std::string& serverText) const override;
  std::string textForServer(const std::string& localText, const std::string& serverText) const override;

  // A write was refused because its item changed here during the sync.
  bool refused() const { return refused_; }

 private:
  // "" when uid stands here as the sync read it; else why it may not be written.
  std::string mayWrite(const std::string& uid);
  void wrote(const std::string& uid, const std::string* text);

  LocalSide& inner_;
  std::function<std::string()> stamp_;
  std::string seen_;  // the stamp when the texts below were last known to be so
  std::map<std::string, std::string> decidedFrom_;  // what the sync read, with its own writes
  std::map<std::string, std::string> now_;          // read again after someone else wrote
  bool readAgain_ = false;
  bool refused_ = false;
  struct Reading {
    bool ok = false;
    std::map<std::string, std::string> items;
    std::string error;
    std::string stamp;
  };
  std::optional<Reading> reading_;
};

}  // namespace calsync
