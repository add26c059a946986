#include "sync/rules/deletion_guard.h"

namespace calsync {

namespace {
constexpr int kHandful = 5;
}

bool DeletesMostOf(int wouldDelete, int had) {
  if (wouldDelete <= 0 || had <= 0) return false;
  if (wouldDelete >= had && had >= 2) return true;
  return 2 * wouldDelete > had && wouldDelete > kHandful;
}

}  // namespace calsync
