// The one refusal of a command that writes the data while another copy
// holds the data directory, or while it cannot be written.
#include "cli/data_in_use.h"

#include <optional>
#include <string>

#include "tests/exchange/exchange_test_support.h"

using storage::DataDirectoryLock;

namespace {

// Brings the data directory's lock into each of three outcomes and compares what cli::LockRefusal
// answers. A held lock gives no refusal, a directory held by another lock gives a sentence built
// from the command's words, and a lock that could not be made gives its own message. The first two
// are checked in one test, run once for each command's words.
struct RefusalCase {
  const char* name;
  cli::LockRefusalWords words;
  // Begins with the full stop because it follows the directory's path directly.
  const char* told;  // after "is open on the data in DIRECTORY"
};

class LockRefusalTest : public ExchangeTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LockRefusalTest, NamesWhoHoldsTheDataAndWhatToDo) {
  // Must outlive the second lock: while it is in scope, another lock on the same directory gets
  // OtherCopy, even within one process.
  const DataDirectoryLock window(Data());
  ASSERT_EQ(window.outcome(), DataDirectoryLock::Outcome::Held);
  EXPECT_EQ(cli::LockRefusal(window, GetParam().words), std::nullopt);
  const DataDirectoryLock second(Data());
  ASSERT_EQ(second.outcome(), DataDirectoryLock::Outcome::OtherCopy);
  EXPECT_EQ(cli::LockRefusal(second, GetParam().words),
            std::string(GetParam().words.nothingDone) + ": the calendar window (or " +
                std::string(GetParam().words.others) + ") is open on the data in " + Data() +
                GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, LockRefusalTest,
    ::testing::Values(
        RefusalCase{"import",
                    {"nothing was imported", "another import",
                     "Close the window and import again, or use File, Import... in it."},
                    ".\nClose the window and import again, or use File, Import... in it."},
        RefusalCase{
            "sync",
            {"nothing was synced", "another import or sync", "Close the window and sync again."},
            ".\nClose the window and sync again."}),
    [](const auto& info) { return std::string(info.param.name); });

using UnwritableDataTest = ExchangeTest;

TEST_F(UnwritableDataTest, GivesTheLocksOwnWords) {
  // A plain file in the directory's place leads to NoLock.
  WriteFile(Data(), "a file where the data directory belongs");
  const DataDirectoryLock lock(Data());
  ASSERT_EQ(lock.outcome(), DataDirectoryLock::Outcome::NoLock);
  // Only the first of the three words shows up in this refusal.
  EXPECT_EQ(cli::LockRefusal(lock, {"nothing was synced", "another import or sync", "-"}),
            "nothing was synced. " + lock.message());
}

}  // namespace
