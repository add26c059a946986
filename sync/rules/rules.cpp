#include "sync/rules/rules.h"

namespace calsync {
namespace {

bool Holds(Side side) {
  return side == Side::Added || side == Side::Changed || side == Side::Unchanged;
}

// Both sides hold a text that differs or may differ. An item untouched here
// takes the server's; any other is a conflict: someone changed it here.
Action BothHold(Side local, Side server, Sameness texts) {
  if (local == Side::Unchanged && server == Side::Unchanged) return Action::Nothing;
  if (texts == Sameness::Same) return Action::RecordInSync;
  if (local == Side::Unchanged) return Action::TakeServer;
  if (server == Side::Unchanged && local == Side::Changed) return Action::UploadUpdate;
  return Action::Conflict;
}

// A state being rebuilt knows nothing: an item on one side only is copied to
// the other, one on both is in sync when the texts agree and a conflict
// otherwise (neither side's clock can be trusted to say which is newer).
Action Rebuilding(const ItemFacts& facts) {
  const bool here = Holds(facts.local);
  const bool there = Holds(facts.server);
  if (here && there) {
    return facts.texts == Sameness::Same ? Action::RecordInSync : Action::Conflict;
  }
  if (here) return Action::UploadCreate;
  if (there) return Action::TakeServer;
  return Action::Nothing;
}

}  // namespace

Action Decide(const ItemFacts& facts) {
  if (!facts.serverAnswerRead) return Action::Nothing;
  if (!facts.stateTrusted) return Rebuilding(facts);

  const Side local = facts.local;
  const Side server = facts.server;
  if (Holds(local) && Holds(server)) return BothHold(local, server, facts.texts);

  if (Holds(local)) {  // the server has none, or deleted it
    if (server == Side::Deleted) {
      if (local == Side::Unchanged) return Action::DeleteLocally;
      if (local == Side::Changed) return Action::Conflict;
    }
    // Added here, or a record the server never had: create it, which the
    // server refuses if the name is taken after all.
    return Action::UploadCreate;
  }
  if (Holds(server)) {  // the local side has none, or deleted it
    if (local == Side::Deleted) {
      if (server == Side::Unchanged) return Action::DeleteOnServer;
      if (server == Side::Changed) return Action::Conflict;
    }
    return Action::TakeServer;
  }
  // Neither side holds it: drop a record, if there is one.
  if (local == Side::Deleted || server == Side::Deleted) return Action::Forget;
  return Action::Nothing;
}

const char* ActionName(Action action) {
  switch (action) {
    case Action::Nothing: return "nothing";
    case Action::RecordInSync: return "in sync";
    case Action::Forget: return "forget";
    case Action::UploadCreate: return "upload create";
    case Action::UploadUpdate: return "upload update";
    case Action::DeleteOnServer: return "delete on server";
    case Action::TakeServer: return "take server";
    case Action::DeleteLocally: return "delete locally";
    case Action::Conflict: return "conflict";
  }
  return "?";
}

const char* SideName(Side side) {
  switch (side) {
    case Side::None: return "none";
    case Side::Added: return "added";
    case Side::Changed: return "changed";
    case Side::Deleted: return "deleted";
    case Side::Unchanged: return "unchanged";
  }
  return "?";
}

}  // namespace calsync
