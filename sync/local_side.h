#pragma once
#include <map>
#include <string>

#include "sync/rules/rules.h"

namespace calsync {

// An item changed on both sides, for the window to ask about or the command
// line to list. A text is empty where that side deleted the item.
struct ConflictItem {
  std::string uid;
  Side local = Side::None;
  Side server = Side::None;
  std::string localText;
  std::string serverText;
  // Where the server holds it (a decoded path) and its ETag there, as this
  // sync saw them; the ETag is empty where the server gave none or deleted
  // it. What settling the item with the server's version in mind needs.
  std::string href;
  std::string etag;
};

// The result of taking the server's version of an item.
struct LocalPut {
  std::string error;  // why it could not be written; empty when written
  // The item's text as it now stands here, as items() would give it: its
  // hash is what the next sync compares with.
  std::string text;
  // The failure is this item's alone (no room for it here): the sync goes
  // on without it and the next sync tries it again.
  bool itemOnly = false;
};

// The local side of a sync: the program's own notes, repeats and diary days,
// each an item by UID. The engine finds what changed here by comparing each
// item's text with the hash the state kept at the last sync.
class LocalSide {
 public:
  virtual ~LocalSide() = default;

  // Every item as it stands: UID -> the text of one VCALENDAR holding its
  // VEVENT or VJOURNAL (with a repeat's exceptions). False, with error, when
  // the items cannot be read: then nothing is synced.
  virtual bool items(std::map<std::string, std::string>& items, std::string& error) = 0;

  // Writes the server's version of an item here, a new one or over the old.
  virtual LocalPut put(const std::string& uid, const std::string& serverText) = 0;

  // Removes an item here; the error, or "" when done.
  virtual std::string remove(const std::string& uid) = 0;

  // An item changed on both sides: nothing is written for it on either side.
  virtual void conflict(const ConflictItem& item) = 0;

  // Whether taking the server's text would leave the item here as it is.
  // By default the two texts compare equal without their stamps; a side that
  // keeps less than a full event (a note's time and words) may compare what
  // it would keep. A state being rebuilt also asks it of an item here and
  // one of the server under different UIDs: when they are the same, the
  // server's is put here and must take the place of the item here (a note
  // filed over the note with the same words in its hour), nothing is sent.
  virtual bool sameAsLocal(const std::string& localText, const std::string& serverText) const;

  // What goes to the server for an item changed here, given the server's
  // unchanged text of it. By default the item's own text; a side that keeps
  // less than a full event puts what changed here into the server's text.
  virtual std::string textForServer(const std::string& localText, const std::string& serverText) const;
};

}  // namespace calsync
