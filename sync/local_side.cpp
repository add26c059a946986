/*
 * Defaults for a side that keeps whole events: comparison ignores stamps and property order, and
 * local text goes out unchanged.
 */
#include "sync/local_side.h"

#include "sync/resource_text.h"

namespace calsync {

bool LocalSide::sameAsLocal(const std::string& localText, const std::string& serverText) const {
  return ComparableText(localText) == ComparableText(serverText);
}

std::string LocalSide::textForServer(const std::string& localText, const std::string&) const {
  return localText;
}

}  // namespace calsync
