// The data directory's lock and the lock file beneath it: one holder, a
// crashed holder's file taken over, and every cause of no lock told.
#include "storage/data_directory_lock.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "storage_test_support.h"
#include "tests/support/odd_files.h"
#include "tests/support/test_files.h"

namespace {

using storage::DataDirectoryLock;
using storage::LockFile;

// The helpers only build paths and create nothing, so a test decides for itself whether the data
// directory exists before the lock is tried.
class DataLockTest : public StorageTest {
 protected:
  std::string Data() const { return Path("VESPRDAT"); }
  std::string LockPath() const { return Path("VESPRDAT/.vespria.lock"); }
};

TEST_F(DataLockTest, MakesAMissingDirectoryTheOwnersAndHoldsTheLock) {
  // With the umask at 0 nothing is masked off, so the owner-only permissions checked below must
  // come from the mode the lock asks for. The umask belongs to the whole process and is put back
  // as soon as the lock is built.
  const mode_t old = ::umask(0);
  {
    const DataDirectoryLock lock(Data());
    ::umask(old);
    EXPECT_EQ(lock.outcome(), DataDirectoryLock::Outcome::Held) << lock.message();
    EXPECT_EQ(std::filesystem::status(Data()).permissions(), std::filesystem::perms::owner_all);
    EXPECT_TRUE(std::filesystem::exists(LockPath()));
  }
  EXPECT_FALSE(std::filesystem::exists(LockPath())) << "released at exit";
}

TEST_F(DataLockTest, ASecondCopyIsRefusedWithTheDirectoryNamed) {
  const DataDirectoryLock first(Data());
  ASSERT_EQ(first.outcome(), DataDirectoryLock::Outcome::Held);
  // Both locks live in one process, so the refusal must also work there, and the process id in the
  // message is the test's own.
  const DataDirectoryLock second(Data());
  EXPECT_EQ(second.outcome(), DataDirectoryLock::Outcome::OtherCopy);
  EXPECT_NE(second.message().find("already running"), std::string::npos) << second.message();
  EXPECT_NE(second.message().find(Data()), std::string::npos) << second.message();
  EXPECT_NE(second.message().find("process " + std::to_string(::getpid())), std::string::npos)
      << second.message();
  // The first still holds it after the second gave up.
  const DataDirectoryLock third(Data());
  EXPECT_EQ(third.outcome(), DataDirectoryLock::Outcome::OtherCopy);
}

TEST_F(DataLockTest, ARelativeDirectoryIsNamedInFull) {
  // The current directory is shared by the whole process, so it is saved here and restored at the
  // end.
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(directory_);
  {
    // Two spellings of one directory must meet at the same lock. The text looked for has "
    // (process" directly after the full path, so neither "./" nor the trailing slash may survive
    // in the message.
    const DataDirectoryLock first("VESPRDAT/");
    const DataDirectoryLock second("./VESPRDAT");
    EXPECT_NE(second.message().find(Data() + " (process"), std::string::npos)
        << second.message();
  }
  std::filesystem::current_path(old);
}

// A copy that crashed left its lock file, with its process id in it; nothing
// holds the file any more, so the next start takes the lock over.
TEST_F(DataLockTest, TheLockOfACrashedCopyIsTakenOver) {
  const pid_t child = ::fork();
  // _exit ends the child at once, without running the test program's exit handlers or flushing its
  // copied output buffers.
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);  // a process id that no longer runs
  std::filesystem::create_directory(Data());
  WriteFile(LockPath(), std::to_string(child) + "\nvespria\nsomehost\n");

  const DataDirectoryLock lock(Data());
  EXPECT_EQ(lock.outcome(), DataDirectoryLock::Outcome::Held) << lock.message();
  // The length includes the newline: for process 4321 the first five characters must be "4321\n",
  // so a longer number such as 43210 would not pass.
  EXPECT_EQ(ReadFile(LockPath()).substr(0, std::to_string(::getpid()).size() + 1),
            std::to_string(::getpid()) + "\n");
}

// Two pipes keep the processes in step: ready tells the parent that the child has tried the lock,
// and finish keeps the child alive, and so holding it, until the parent has looked.
TEST_F(DataLockTest, ALockHeldByAnotherProcessIsRefusedAndFreedWhenItEnds) {
  std::filesystem::create_directory(Data());
  int ready[2];
  int finish[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(finish), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    LockFile lock(LockPath());
    const char held = lock.held() ? 'y' : 'n';
    (void)!::write(ready[1], &held, 1);
    char done;
    (void)!::read(finish[0], &done, 1);
    ::_exit(0);  // the kernel releases the lock with the process
  }
  ASSERT_GT(child, 0);
  char held = 'n';
  // Blocks until the child has reported; otherwise the parent might reach the lock first and be
  // granted it.
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  {
    const LockFile second(LockPath());
    EXPECT_EQ(second.state(), LockFile::State::Taken);
    ASSERT_TRUE(second.holder().has_value());
    // The holder must be the child's id, not that of the process asking.
    EXPECT_EQ(second.holder()->pid, child);
  }
  // This byte lets the child exit. Waiting for it afterwards matters, since the lock is certain to
  // be free only once the process has ended.
  ASSERT_EQ(::write(finish[1], "x", 1), 1);
  ::waitpid(child, nullptr, 0);
  for (int fd : {ready[0], ready[1], finish[0], finish[1]}) ::close(fd);
  const LockFile after(LockPath());
  EXPECT_TRUE(after.held());
}

TEST_F(DataLockTest, LeftoversOfSavesCutShortAreRemovedOnceTheLockIsHeld) {
  WriteFile(Path("VESPRDAT/MN19953.MDB"), "019:30 AM Old\n");
  WriteFile(Path("VESPRDAT/MN19953.MDB.tmp-a1b2c3"), "019:30 AM Ha");
  WriteFile(Path("VESPRDAT/19950105.DIA.tmp-Zz9Yy8"), "half a day");
  const DataDirectoryLock lock(Data());
  ASSERT_EQ(lock.outcome(), DataDirectoryLock::Outcome::Held);
  // Two of the three files are temporaries; the finished month file is not counted and keeps its
  // text.
  EXPECT_EQ(lock.removedTemporaries(), 2);
  EXPECT_FALSE(std::filesystem::exists(Path("VESPRDAT/MN19953.MDB.tmp-a1b2c3")));
  EXPECT_EQ(ReadFile(Path("VESPRDAT/MN19953.MDB")), "019:30 AM Old\n");

  // A second copy, refused, removes nothing: the first may be saving.
  WriteFile(Path("VESPRDAT/MN19954.MDB.tmp-q1w2e3"), "being written");
  const DataDirectoryLock second(Data());
  EXPECT_EQ(second.removedTemporaries(), 0);
  EXPECT_TRUE(std::filesystem::exists(Path("VESPRDAT/MN19954.MDB.tmp-q1w2e3")));
}

// A pipe in place of the lock file must be told, not waited on for good.
TEST_F(DataLockTest, APipeOrDirectoryInPlaceOfTheLockIsToldWithoutWaiting) {
  for (const OddFile kind : {OddFile::Fifo, OddFile::Directory}) {
    SCOPED_TRACE(OddFileName(kind));
    // Clears the previous round's entry, which would otherwise still occupy the lock's path.
    std::filesystem::remove_all(Data());
    ASSERT_TRUE(MakeOddFile(kind, LockPath()));
    // Opening a pipe normally blocks until its other end is opened, so the guard has to be in
    // place before the lock is tried.
    const HangGuard guard;
    const DataDirectoryLock lock(Data());
    EXPECT_EQ(lock.outcome(), DataDirectoryLock::Outcome::NoLock);
    EXPECT_NE(lock.message().find("not a regular file"), std::string::npos) << lock.message();
    // The lower layer answers NoLockFile and not Taken, so an odd entry is not mistaken for
    // another running copy.
    const LockFile file(LockPath());
    EXPECT_EQ(file.state(), LockFile::State::NoLockFile);
  }
}

// Three obstacles in turn: a file in the way, a failing directory creation, and a directory
// without write permission. The outcome wanted is NoLock with the cause in the message, as opposed
// to OtherCopy, which stands for a second copy.
TEST_F(DataLockTest, ADirectoryThatCannotBeWrittenIsToldAndNotRefused) {
  std::ofstream(Data()) << "someone's file";
  const DataDirectoryLock inTheWay(Data());
  EXPECT_EQ(inTheWay.outcome(), DataDirectoryLock::Outcome::NoLock);
  EXPECT_NE(inTheWay.message().find("in the way"), std::string::npos) << inTheWay.message();
  EXPECT_NE(inTheWay.message().find("can be read"), std::string::npos) << inTheWay.message();
  std::filesystem::remove(Data());

  // The directory was just removed, so the lock has to create it and meets the injected EROFS; no
  // read-only file system is needed.
  storage::SetFileFaultHook(
      [](storage::FileOp op) { return op == storage::FileOp::CreateDirectory ? EROFS : 0; });
  const DataDirectoryLock readOnly(Data());
  storage::SetFileFaultHook(nullptr);
  EXPECT_EQ(readOnly.outcome(), DataDirectoryLock::Outcome::NoLock);
  EXPECT_NE(readOnly.message().find(std::strerror(EROFS)), std::string::npos) << readOnly.message();

  // A directory its owner cannot write (root writes anywhere: then it is held).
  std::filesystem::create_directory(Data());
  // Read and execute without write: the directory can be listed and entered, but a lock file
  // cannot be created in it, which gives EACCES.
  std::filesystem::permissions(Data(), std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_exec);
  const DataDirectoryLock unwritable(Data());
  if (::geteuid() != 0) {
    EXPECT_EQ(unwritable.outcome(), DataDirectoryLock::Outcome::NoLock);
    EXPECT_NE(unwritable.message().find(std::strerror(EACCES)), std::string::npos)
        << unwritable.message();
  }
  // Write permission is given back so that later clean-up can delete what the directory holds.
  std::filesystem::permissions(Data(), std::filesystem::perms::owner_all);
}

}  // namespace
