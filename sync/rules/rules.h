#pragma once

namespace calsync {

// Where one item (one UID) stands on a side, relative to the sync state: the
// record of what both sides held after the last sync.
enum class Side {
  None,       // not on this side, and no record of it
  Added,      // on this side, no record of it
  Changed,    // on this side, different from the record
  Deleted,    // recorded, no longer on this side
  Unchanged,  // on this side as recorded
};

// Whether the two sides' texts say the same, where both sides hold one and
// the server's text was fetched.
enum class Sameness { Unknown, Same, Different };

// What one sync does with one item.
enum class Action {
  Nothing,
  RecordInSync,    // both sides agree: remember it, write nothing
  Forget,          // gone on both sides: drop the record, write nothing
  UploadCreate,    // PUT with If-None-Match: *
  UploadUpdate,    // PUT with If-Match: the ETag last seen
  DeleteOnServer,  // DELETE with If-Match: the ETag last seen
  TakeServer,      // write the server's version here
  DeleteLocally,   // remove it here: unchanged here since the last sync
  Conflict,        // changed on both sides: write nothing on either, ask or list it
};

struct ItemFacts {
  Side local = Side::None;
  Side server = Side::None;
  Sameness texts = Sameness::Unknown;
  // False when the state was missing or damaged and is being rebuilt: no
  // record can be believed, so nothing counts as deleted.
  bool stateTrusted = true;
  // False when the server's answer about this item failed, was cut or could
  // not be read: then nothing is done with it at all.
  bool serverAnswerRead = true;
};

// The rule for one item; a pure function of the facts. It never deletes on
// either side unless the record says the item was there and the other side
// has not touched it since, never writes over a change it has not seen, and
// never adds what the other side already holds.
Action Decide(const ItemFacts& facts);

// "upload update", for reports and test names.
const char* ActionName(Action action);
const char* SideName(Side side);

}  // namespace calsync
