/*
 * Words the refusal a command gives when it could not get the data directory's lock, telling a
 * directory held by another copy from one where no lock could be made.
 */
#include "cli/data_in_use.h"

namespace cli {

std::string OpenOnTheData(std::string_view who, const std::string& dataDirectory) {
  return std::string(who) + " is open on the data in " + storage::AbsoluteDirectory(dataDirectory);
}

std::optional<std::string> LockRefusal(const storage::DataDirectoryLock& lock,
                                       const LockRefusalWords& words) {
  switch (lock.outcome()) {
    case storage::DataDirectoryLock::Outcome::Held:
      return std::nullopt;
    case storage::DataDirectoryLock::Outcome::OtherCopy:
      return std::string(words.nothingDone) + ": " +
             OpenOnTheData("the calendar window (or " + std::string(words.others) + ")",
                           lock.directory()) +
             ".\n" + std::string(words.advice);
    // No other copy is to blame here, so others and advice go unused and the lock's own message
    // gives the reason.
    case storage::DataDirectoryLock::Outcome::NoLock:
      break;
  }
  return std::string(words.nothingDone) + ". " + lock.message();
}

}  // namespace cli
