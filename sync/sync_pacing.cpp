#include "sync/sync_pacing.h"

namespace calsync {

bool SyncPacing::TakeFollowUp() {
  if (followUps_ >= kMaxFollowUps) return false;
  ++followUps_;
  return true;
}

void SyncPacing::Ended(ErrorKind failure, bool deletionsRefused) {
  if (deletionsRefused) {
    paused_ = true;
    return;
  }
  // A sync that went through (Sync Now after the password was changed on
  // the server, say) lets the window sync on its own again.
  if (failure == ErrorKind::None) {
    paused_ = false;
  } else if (PausesAutomaticSyncs(failure)) {
    paused_ = true;
  }
}

bool PausesAutomaticSyncs(ErrorKind kind) {
  return kind == ErrorKind::WrongPassword || kind == ErrorKind::Certificate ||
         kind == ErrorKind::Insecure || kind == ErrorKind::CalendarGone;
}

}  // namespace calsync
