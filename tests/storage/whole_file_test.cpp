#include "storage/whole_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "storage/atomic_write.h"
#include "storage/file_stamp.h"
#include "storage_test_support.h"
#include "tests/support/odd_files.h"
#include "tests/support/test_files.h"

using namespace storage;

namespace {

using WholeFileTest = StorageTest;

TEST_F(WholeFileTest, ReadsEveryByteWithItsStamp) {
  const std::string bytes = std::string("a\0b\r\n\xe9", 6) + std::string(70000, 'x');
  WriteFile(Path("MN19953.MDB"), bytes);
  std::string read;
  const FileRead result = ReadWholeFile(Path("MN19953.MDB"), read);
  ASSERT_EQ(result.status, ReadStatus::Read);
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(result.stamp, StampOfPath(Path("MN19953.MDB")));
  EXPECT_EQ(result.stamp.size, static_cast<int64_t>(bytes.size()));
}

// A file that grows between its open and its read (another program still
// writing it) is read to its end, not cut at the size it had when opened.
TEST_F(WholeFileTest, AFileThatGrowsAfterItsOpenIsReadToItsEnd) {
  const std::string path = Path("MN19953.MDB");
  const std::string first = "059:30 AM Dentist\n";
  const std::string more = std::string(40000, 'x') + "\n";
  WriteFile(path, first);
  bool grown = false;
  // The seam is asked just before the first read: the file grows then.
  SetFileFaultHook([&](FileOp op) {
    if (op == FileOp::Read && !grown) {
      grown = true;
      std::ofstream(path, std::ios::binary | std::ios::app) << more;
    }
    return 0;
  });
  std::string read;
  const FileRead result = ReadWholeFile(path, read);
  SetFileFaultHook(nullptr);
  ASSERT_TRUE(grown);
  ASSERT_EQ(result.status, ReadStatus::Read);
  EXPECT_EQ(result.stamp.size, static_cast<int64_t>(first.size()));
  EXPECT_EQ(read.size(), first.size() + more.size());
  EXPECT_EQ(read, first + more);
}

TEST_F(WholeFileTest, NoFileAndNoDirectoryAreMissing) {
  std::string read = "left over";
  EXPECT_EQ(ReadWholeFile(Path("MN19953.MDB"), read).status, ReadStatus::Missing);
  EXPECT_EQ(read, "");
  EXPECT_EQ(ReadWholeFile(Path("none/MN19953.MDB"), read).status, ReadStatus::Missing);
  WriteFile(Path("plain"), "a file where the directory should be");
  EXPECT_EQ(ReadWholeFile(Path("plain/MN19953.MDB"), read).status, ReadStatus::Missing);
  EXPECT_FALSE(StampOfPath(Path("MN19953.MDB")).exists);
}

TEST_F(WholeFileTest, AReadErrorIsAFailureWithItsCause) {
  WriteFile(Path("MN19953.MDB"), "059:30 AM Dentist\n");
  SetFileFaultHook([](FileOp op) { return op == FileOp::Read ? EIO : 0; });
  std::string read;
  const FileRead result = ReadWholeFile(Path("MN19953.MDB"), read);
  EXPECT_EQ(result.status, ReadStatus::Failed);
  ASSERT_TRUE(result.failure.has_value());
  EXPECT_EQ(*result.failure, (Failure{FileOp::Read, Path("MN19953.MDB"), EIO}));
  EXPECT_EQ(read, "");
}

// A pipe would block a plain open until a writer came; none of these may.
class OddFileTest : public StorageTest, public ::testing::WithParamInterface<OddFile> {};

TEST_P(OddFileTest, IsToldAsNotARegularFileWithoutWaiting) {
  const std::string path = Path("19950314.DIA");
  ASSERT_TRUE(MakeOddFile(GetParam(), path));
  const HangGuard guard;
  std::string read;
  const FileRead result = ReadWholeFile(path, read);
  EXPECT_EQ(result.status, ReadStatus::Failed);
  ASSERT_TRUE(result.failure.has_value());
  EXPECT_EQ(result.failure->path, path);
  // A socket cannot even be opened; the others are opened and refused.
  if (GetParam() == OddFile::Socket) {
    EXPECT_EQ(result.failure->cause, ENXIO);
  } else {
    EXPECT_EQ(result.failure->cause, kNotRegularFile);
    EXPECT_NE(Describe(*result.failure).find("not a regular file"), std::string::npos);
  }
  EXPECT_FALSE(CheckRegularOrMissing(path).ok());
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddFileTest, ::testing::ValuesIn(kOddFiles),
                         [](const auto& info) { return OddFileName(info.param); });

TEST_F(WholeFileTest, CheckRegularOrMissingLetsFilesAndNothingThrough) {
  EXPECT_TRUE(CheckRegularOrMissing(Path(".vespria.lock")).ok());
  WriteFile(Path(".vespria.lock"), "123\n");
  EXPECT_TRUE(CheckRegularOrMissing(Path(".vespria.lock")).ok());
}

// What another program may do to a file while it is shown; each must change
// its stamp.
struct ChangeCase {
  const char* name;
  void (*change)(const std::string& path);
};

const ChangeCase kChanges[] = {
    {"Appended", [](const std::string& p) { WriteFile(p, "059:30 AM Dentist\n0610:00 AM Gym\n"); }},
    {"RewrittenSameSizeByRename",
     [](const std::string& p) { ASSERT_TRUE(WriteFileAtomically(p, "059:30 AM Dentisx\n").ok()); }},
    {"Removed", [](const std::string& p) { std::filesystem::remove(p); }},
    // The same bytes written back in place within the same second: only the
    // fraction of the modification time tells.
    {"TouchedWithinTheSameSecond",
     [](const std::string& p) {
       struct stat info {};
       ASSERT_EQ(::stat(p.c_str(), &info), 0);
       const long fraction = info.st_mtim.tv_nsec == 500'000'000 ? 250'000'000 : 500'000'000;
       const struct timespec times[2] = {{0, UTIME_OMIT}, {info.st_mtim.tv_sec, fraction}};
       ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
     }},
    // A copy that keeps the times (cp -p, rsync -t) put in its place: the
    // same size and time to the nanosecond; only the inode tells.
    {"ReplacedByACopyKeepingItsTimes",
     [](const std::string& p) {
       struct stat info {};
       ASSERT_EQ(::stat(p.c_str(), &info), 0);
       const std::string copy = p + ".copy";
       WriteFile(copy, "059:30 AM Dentisx\n");
       const struct timespec times[2] = {info.st_atim, info.st_mtim};
       ASSERT_EQ(::utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
       std::filesystem::rename(copy, p);
     }},
};

class StampChangeTest : public StorageTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(StampChangeTest, AnotherProgramsChangeIsSeen) {
  const std::string path = Path("MN19953.MDB");
  const FileWrite written = WriteFileAtomically(path, "059:30 AM Dentist\n");
  ASSERT_TRUE(written.ok());
  EXPECT_EQ(written.stamp, StampOfPath(path));
  GetParam().change(path);
  EXPECT_NE(StampOfPath(path), written.stamp);
}

INSTANTIATE_TEST_SUITE_P(Changes, StampChangeTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
