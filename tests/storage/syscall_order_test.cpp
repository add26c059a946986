// The system calls a save really makes, recorded below the fault seam: this
// binary is linked with --wrap=fsync,--wrap=rename,--wrap=close, so every call
// the program makes to them lands in the __wrap_ functions here first and then
// goes on to the C library. A save that stops calling fsync, or calls it on the
// wrong descriptor or at the wrong moment, fails here even though the seam's
// own view of the operations would still look right.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "diary/diary_text.h"
#include "notes/month_notes_file.h"
#include "notes/note_text.h"
#include "notes/notes_store.h"
#include "storage/fault_seam.h"
#include "tests/support/test_files.h"

namespace {

struct Call {
  std::string name;  // "fsync", "close" or "rename"
  std::string path;  // the file the descriptor is open on, or rename's source
  std::string to;    // rename's target
  bool directory = false;
  bool ok = false;
};

bool recording = false;
std::vector<Call> calls;

// The path an open descriptor names, as the kernel has it.
std::string PathOfDescriptor(int fd, bool& directory) {
  struct stat info {};
  directory = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
  char target[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
  return n < 0 ? std::string("<fd " + std::to_string(fd) + ">") : std::string(target, n);
}

}  // namespace

extern "C" {
int __real_fsync(int fd);
int __real_close(int fd);
int __real_rename(const char* from, const char* to);

int __wrap_fsync(int fd) {
  Call call{"fsync", {}, {}, false, false};
  if (recording) call.path = PathOfDescriptor(fd, call.directory);
  const int result = __real_fsync(fd);
  call.ok = result == 0;
  if (recording) calls.push_back(call);
  return result;
}

int __wrap_close(int fd) {
  Call call{"close", {}, {}, false, false};
  if (recording) call.path = PathOfDescriptor(fd, call.directory);
  const int result = __real_close(fd);
  call.ok = result == 0;
  if (recording) calls.push_back(call);
  return result;
}

int __wrap_rename(const char* from, const char* to) {
  const int result = __real_rename(from, to);
  if (recording) {
    // Both names made absolute, as the descriptors' paths are.
    std::error_code ec;
    const std::string absoluteFrom = std::filesystem::absolute(from, ec).string();
    const std::string absoluteTo = std::filesystem::absolute(to, ec).string();
    calls.push_back(Call{"rename", absoluteFrom, absoluteTo, false, result == 0});
  }
  return result;
}
}  // extern "C"

namespace {

// Each case saves one file into a data directory of its own.
struct SaveCase {
  const char* name;
  const char* bareName;  // the file the save writes
  std::function<bool(const std::string& dataDirectory)> save;
};

bool SaveNotes(const std::string& dataDirectory) {
  auto store = std::make_unique<notes::NotesStore>();
  notes::EmptyNotes(*store);
  store->slotTable.slot[4][9][6] = 0;
  notes::SetStoredText(store->texts, 0, "9:30 AM Dentist");
  store->lastTextIndex = 0;
  notes::MarkNotesChanged(*store, {1995, 3});
  return notes::SaveMonthNotes(*store, dataDirectory).ok;
}

bool SaveDiary(const std::string& dataDirectory) {
  return diary::SaveDiaryText(dataDirectory + "/19950105.DIA", "A day\r\n").ok;
}

class SyscallOrderTest : public ::testing::TestWithParam<SaveCase> {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vespria-syscalls-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // Canonical, so it compares equal to the kernel's names of descriptors.
    directory_ = std::filesystem::canonical(pattern).string();
    storage::SetFileFaultHook(nullptr);
  }
  void TearDown() override {
    recording = false;
    calls.clear();
    std::error_code ec;
    std::filesystem::remove_all(directory_, ec);
  }

  // Runs the case's save with the calls recorded, the file there before or not.
  void RecordSave(bool fileThereBefore) {
    const SaveCase& c = GetParam();
    dataDirectory_ = directory_ + "/VESPRDAT";
    file_ = dataDirectory_ + "/" + c.bareName;
    if (fileThereBefore) WriteFile(file_, "old bytes\n");
    calls.clear();
    recording = true;
    const bool saved = c.save(dataDirectory_);
    recording = false;
    ASSERT_TRUE(saved);
    ASSERT_NE(ReadFile(file_), "old bytes\n");
  }

  // Where the first call matching pred stands in calls, or -1.
  static int Find(const std::function<bool(const Call&)>& pred) {
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (pred(calls[i])) return static_cast<int>(i);
    }
    return -1;
  }

  static std::string Listing() {
    std::string out;
    for (const Call& call : calls) {
      out += "\n  " + call.name + " " + call.path + (call.to.empty() ? "" : " -> " + call.to) +
             (call.directory ? " (directory)" : "") + (call.ok ? "" : " FAILED");
    }
    return out;
  }

  void ExpectDurableOrder() {
    const int rename = Find([&](const Call& c) { return c.name == "rename" && c.to == file_; });
    ASSERT_GE(rename, 0) << "no rename onto " << file_ << Listing();
    const std::string temporary = calls[rename].path;
    EXPECT_TRUE(calls[rename].ok) << Listing();
    EXPECT_EQ(std::filesystem::path(temporary).parent_path().string(), dataDirectory_);
    EXPECT_NE(temporary, file_);

    // The temporary file's bytes reach the disk before the rename makes them the file.
    const int syncFile = Find(
        [&](const Call& c) { return c.name == "fsync" && !c.directory && c.path == temporary; });
    ASSERT_GE(syncFile, 0) << "the temporary file " << temporary << " is never synced" << Listing();
    EXPECT_TRUE(calls[syncFile].ok) << Listing();
    EXPECT_LT(syncFile, rename) << Listing();
    const int closeFile =
        Find([&](const Call& c) { return c.name == "close" && c.path == temporary; });
    ASSERT_GE(closeFile, 0) << Listing();
    EXPECT_LT(syncFile, closeFile) << "synced after its descriptor was closed" << Listing();
    EXPECT_LT(closeFile, rename) << Listing();

    // The rename is on the disk only once the directory that holds it is.
    int syncDirectory = -1;
    for (int i = rename + 1; i < static_cast<int>(calls.size()); ++i) {
      if (calls[i].name == "fsync" && calls[i].directory && calls[i].path == dataDirectory_) {
        syncDirectory = i;
        break;
      }
    }
    ASSERT_GE(syncDirectory, 0) << "the directory " << dataDirectory_
                                << " is not synced after the rename" << Listing();
    EXPECT_TRUE(calls[syncDirectory].ok) << Listing();
    // Each sync is made once, and the directory's descriptor is closed after its sync.
    int fsyncs = 0;
    for (const Call& call : calls) fsyncs += call.name == "fsync";
    EXPECT_EQ(fsyncs, 2) << Listing();
    bool directoryClosed = false;
    for (int i = syncDirectory + 1; i < static_cast<int>(calls.size()); ++i) {
      directoryClosed |= calls[i].name == "close" && calls[i].path == dataDirectory_;
    }
    EXPECT_TRUE(directoryClosed) << Listing();
  }

  std::string directory_;
  std::string dataDirectory_;
  std::string file_;
};

TEST_P(SyscallOrderTest, NewFileIsSyncedBeforeTheRenameAndItsDirectoryAfter) {
  ASSERT_NO_FATAL_FAILURE(RecordSave(false));
  ExpectDurableOrder();
}

TEST_P(SyscallOrderTest, ReplacedFileIsSyncedBeforeTheRenameAndItsDirectoryAfter) {
  ASSERT_NO_FATAL_FAILURE(RecordSave(true));
  ExpectDurableOrder();
}

INSTANTIATE_TEST_SUITE_P(Saves, SyscallOrderTest,
                         ::testing::Values(SaveCase{"Notes", "MN19953.MDB", SaveNotes},
                                           SaveCase{"Diary", "19950105.DIA", SaveDiary}),
                         [](const ::testing::TestParamInfo<SaveCase>& info) {
                           return info.param.name;
                         });

}  // namespace
