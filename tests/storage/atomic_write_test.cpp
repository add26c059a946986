/*
 * Runs real saves, directory creation and clean-up of leftovers against files on disk, then checks
 * both the returned result and what the directory holds afterwards. Failures are not provoked by a
 * broken disk: a hook set through SetFileFaultHook is asked before an operation and answers 0 to
 * let it run or an errno to make it fail. The hook stays set until it is replaced, so a test that
 * reads or writes files after an injected failure clears it first. The last two tests separate a
 * save's own temporaries from similar entries, once by file type and once by name.
 */
#include "storage/atomic_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "storage/data_directory.h"
#include "storage/fault_seam.h"
#include "storage_test_support.h"
#include "tests/support/odd_files.h"
#include "tests/support/test_files.h"

using namespace storage;

namespace {

using AtomicWriteTest = StorageTest;

TEST_F(AtomicWriteTest, ReplacesTheFileAndSaysWhatItWrote) {
  const std::string path = Path("19950105.DIA");
  WriteFile(path, "old");
  const FileWrite written = WriteFileAtomically(path, "new text");
  ASSERT_TRUE(written.ok());
  EXPECT_EQ(ReadFile(path), "new text");
  EXPECT_EQ(written.stamp, StampOfPath(path));
  // "new text" is 8 bytes and "old" was 3, so a stamp taken from the replaced file would show
  // here.
  EXPECT_EQ(written.stamp.size, 8);
}

// The operations of a save, in order, as the seam sees them: the durable
// ones (the fsyncs) go through the seam's own call, so they cannot be left out
// without the seam seeing it.
TEST_F(AtomicWriteTest, OperationsComeInTheDurableOrder) {
  std::vector<FileOp> ops;
  // Answering 0 lets the operation go ahead, so this hook records a real save without disturbing
  // it.
  SetFileFaultHook([&ops](FileOp op) {
    ops.push_back(op);
    return 0;
  });
  ASSERT_TRUE(WriteFileAtomically(Path("MN19953.MDB"), "059:30 AM Dentist\n").ok());
  // The data must be synced before the rename, or a crash could leave the final name pointing at
  // content that never reached the disk. The directory is synced last because the rename itself is
  // an entry in the directory.
  const std::vector<FileOp> expected = {
      FileOp::CreateTemporary, FileOp::Write,  FileOp::Sync,
      FileOp::Close,           FileOp::Rename, FileOp::SyncDirectory};
  EXPECT_EQ(ops, expected);
}

TEST_F(AtomicWriteTest, EachFailureLeavesTheOldFileAndNoTemporary) {
  const std::string path = Path("MN19953.MDB");
  // SyncDirectory is left out on purpose: by then the rename has happened and the path already
  // holds the new text, so "old" could not be expected.
  for (const FileOp failing :
       {FileOp::CreateTemporary, FileOp::Write, FileOp::Sync, FileOp::Close, FileOp::Rename}) {
    WriteFile(path, "old");
    SetFileFaultHook([failing](FileOp op) { return op == failing ? ENOSPC : 0; });
    const FileWrite written = WriteFileAtomically(path, "new");
    // Cleared before the checks, so the fault covers the save alone and not the next round's
    // setup.
    SetFileFaultHook(nullptr);
    ASSERT_FALSE(written.ok()) << static_cast<int>(failing);
    EXPECT_EQ(written.failure->op, failing);
    EXPECT_EQ(written.failure->cause, ENOSPC);
    EXPECT_EQ(ReadFile(path), "old");
    // The target is the sole file in the directory, so a count of 2 would mean the temporary
    // outlived the failed save.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(directory_))
      ++entries;
    EXPECT_EQ(entries, 1) << "a temporary file was left behind";
  }
}

TEST_F(AtomicWriteTest, EnsureDirectoryTellsAFileInTheWay) {
  WriteFile(Path("VESPRDAT"), "someone's file");
  const Status made = EnsureDirectory(Path("VESPRDAT"));
  ASSERT_FALSE(made.ok());
  EXPECT_EQ(made.failure->cause, kNameInTheWay);
  EXPECT_EQ(Describe(*made.failure), "cannot create the directory " + Path("VESPRDAT") +
                                         ": a file of that name is in the way");
  // The first call creates the directory and the second finds it there; both count as success, so
  // callers need not check beforehand.
  EXPECT_TRUE(EnsureDirectory(Path("new")).ok());
  EXPECT_TRUE(EnsureDirectory(Path("new")).ok());
}

TEST_F(AtomicWriteTest, RemovingWhatIsNotThereSucceeds) {
  EXPECT_TRUE(RemoveFile(Path("19950105.DIA")).ok());
  WriteFile(Path("19950105.DIA"), "x");
  EXPECT_TRUE(RemoveFile(Path("19950105.DIA")).ok());
  EXPECT_FALSE(std::filesystem::exists(Path("19950105.DIA")));
}

// Only regular files are a save's leftovers: whatever else has such a name
// (a pipe, a socket, a directory, a link) belongs to someone else and stays.
TEST_F(AtomicWriteTest, StaleRemovalLeavesWhatIsNoRegularFile) {
  std::vector<std::string> names;
  int made = 0;
  for (const OddFile kind : kOddFiles) {
    // Three letters of the kind's name plus "123" give a six-character suffix like that of a real
    // temporary, so the file type alone can spare these entries.
    const std::string name =
        std::string("MN19953.MDB.tmp-") + std::string(OddFileName(kind)).substr(0, 3) + "123";
    names.push_back(name);
    if (MakeOddFile(kind, Path(name))) ++made;
  }
  WriteFile(Path("target"), "x");
  // The link points at a regular file, so a check that followed links would take it for a
  // leftover.
  names.push_back("19950105.DIA.tmp-Link12");
  std::filesystem::create_symlink(Path("target"), Path(names.back()));
  // Without this the test could pass simply because the odd entries were never created.
  ASSERT_EQ(made, 3);
  WriteFile(Path("19950105.DIA.tmp-Real12"), "left by a crash");

  EXPECT_EQ(RemoveStaleTemporaries(directory_), 1);
  EXPECT_FALSE(std::filesystem::exists(Path("19950105.DIA.tmp-Real12")));
  for (const std::string& name : names) {
    // symlink_status looks at the link itself; exists() would follow it and report on the target
    // instead.
    EXPECT_TRUE(std::filesystem::symlink_status(Path(name)).type() !=
                std::filesystem::file_type::not_found)
        << name;
  }
  EXPECT_EQ(ReadFile(Path("target")), "x");
}

TEST(StaleTemporariesTest, OnlyTheSavesOwnLeftoversAreRemoved) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vespria-stale-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // Creates the parent as well, and leaves a directory whose name fits the pattern but which must
  // survive.
  std::filesystem::create_directories(dir / "MN19955.MDB.tmp-dir123");
  const auto touch = [&dir](const std::string& name) { std::ofstream(dir / name) << "x"; };
  for (const char* name :
       {"MN19953.MDB.tmp-a1B2c3", "19950105.DIA.tmp-XyZ789", "IMPORTED.UID.tmp-q1W2e3"}) {
    touch(name);
  }
  // Near misses, such as a finished file without a suffix, ".tmp" with nothing after it, five
  // characters instead of six, an unknown base name, an underscore among the six, and a known name
  // with an extra letter in front, which shows that the name is matched from its start.
  const char* kept[] = {"MN19953.MDB",           "19950105.DIA",         "MN19953.MDB.tmp",
                        "MN19953.MDB.tmp-abc12", "notes.txt.tmp-abc123", "MN19953.MDB.tmp-ab_123",
                        ".vespria.lock",          "IMPORTED.UID",        "XIMPORTED.UID.tmp-q1W2e3"};
  for (const char* name : kept) touch(name);

  EXPECT_EQ(RemoveStaleTemporaries(dir.string()), 3);
  EXPECT_FALSE(std::filesystem::exists(dir / "IMPORTED.UID.tmp-q1W2e3"));
  EXPECT_FALSE(std::filesystem::exists(dir / "MN19953.MDB.tmp-a1B2c3"));
  EXPECT_FALSE(std::filesystem::exists(dir / "19950105.DIA.tmp-XyZ789"));
  for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "MN19955.MDB.tmp-dir123"));
  // A directory that does not exist yields 0 rather than an exception.
  EXPECT_EQ(RemoveStaleTemporaries((dir / "none").string()), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
