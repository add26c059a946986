/*
 * Checks that a sync state comes back from its file exactly as it was saved, and that any other
 * content is refused as a whole. The file tests save into a fresh temporary directory, sometimes
 * overwrite the file with broken bytes, and look at the status the load returns: Read, Missing,
 * Damaged or Failed. The text tests hand strings straight to the parser, where the wording and
 * line number of each fault can be checked. The last test injects failures into the save and
 * expects the old file untouched.
 */
#include "sync/rules/sync_state.h"

#include <errno.h>

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "storage/fault_seam.h"
#include "sync/rules/record_lines.h"

namespace calsync {
namespace {

// Holds the awkward values on purpose: a field that is empty beside one that is a lone dash,
// quotes inside an ETag, and a UID that is itself a dash. If the format confused empty with "-",
// the round trip would fail here.
SyncState Sample() {
  SyncState state;
  state.syncToken = "http://radicale.org/ns/sync/ab12";
  state.byUid["20261217T093000-note@vespria"] = {"/ann/cal/20261217T093000-note@vespria.ics",
                                                "\"e1\"", "aa", "bb"};
  // Blanks, a percent sign, a line feed, a tab and a lone dash survive.
  state.byUid["odd uid\n%\t-"] = {"/ann/cal/odd name.ics", "", "-", ""};
  // The one item with its last flag set; the others leave it out, so the round trip covers both
  // values.
  state.byUid["-"] = {"/x", "W/\"weak\"", "cc", "dd", true};
  return state;
}

// Gives each test its own directory, so the tests cannot see each other's files. Nothing below
// root_ exists at the start: a test that calls Write has to save a state first, since opening a
// stream creates no directories.
class SyncStateFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so the pattern must be a writable string, and it holds
    // the real path only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "vespria-state-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    path_ = SyncStatePath((root_ / "VESPRDAT").string(), "0123abcd");
  }
  void TearDown() override {
    // With an error code the removal reports a failure instead of throwing out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::string Read() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  void Write(const std::string& bytes) const {
    // The stream is a temporary: it is flushed and closed at the end of this statement, so a load
    // that follows sees all the bytes.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
  }

  std::filesystem::path root_;
  std::string path_;
};

// The save has to create both VESPRDAT and SYNC itself. The masks with 0777 below drop the file
// type bits, which stat returns in the same field.
TEST_F(SyncStateFile, RoundTripsEveryFieldInTheDataDirectoryWithMode0600) {
  EXPECT_EQ(path_, (root_ / "VESPRDAT" / "SYNC" / "0123abcd.state").string());
  ASSERT_TRUE(SaveSyncState(path_, Sample()).ok());
  const LoadedState loaded = LoadSyncState(path_);
  ASSERT_EQ(loaded.status, StateLoad::Read) << loaded.problem;
  EXPECT_EQ(loaded.state, Sample());
  struct stat info {};
  ASSERT_EQ(stat(path_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat((root_ / "VESPRDAT" / "SYNC").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// A saved state without items must stay distinct from a missing one: both hold no UID, but only
// the missing one calls for a rebuild.
TEST_F(SyncStateFile, AnEmptyStateIsReadAsEmptyAndTrusted) {
  ASSERT_TRUE(SaveSyncState(path_, SyncState{}).ok());
  const LoadedState loaded = LoadSyncState(path_);
  EXPECT_EQ(loaded.status, StateLoad::Read);
  EXPECT_TRUE(loaded.state.byUid.empty());
}

TEST_F(SyncStateFile, AMissingStateIsToBeRebuilt) {
  EXPECT_EQ(LoadSyncState(path_).status, StateLoad::Missing);
}

// Every cut of the file, at every byte, is found and nothing of it is kept.
TEST_F(SyncStateFile, EveryCutIsDamagedNeverHalfRead) {
  const std::string whole = FormatSyncState(Sample());
  // Creates the directory for the writes below; the saved file itself is overwritten by the first
  // cut.
  ASSERT_TRUE(SaveSyncState(path_, Sample()).ok());
  // Starts at 0, a file that exists but is empty, which is Damaged and not Missing. It stops one
  // byte short of the whole, so the last cut loses only the final line feed.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    Write(whole.substr(0, size));
    const LoadedState loaded = LoadSyncState(path_);
    ASSERT_EQ(loaded.status, StateLoad::Damaged) << "cut at " << size;
    EXPECT_TRUE(loaded.state.byUid.empty());
    EXPECT_FALSE(loaded.problem.empty());
  }
}

// Any one byte changed anywhere is found: by the syntax or by the check sum.
TEST_F(SyncStateFile, EveryChangedByteIsDamaged) {
  const std::string whole = FormatSyncState(Sample());
  for (std::size_t at = 0; at < whole.size(); ++at) {
    for (const char replacement : {'x', '0', ' ', '\n', '%'}) {
      // Putting the same byte back would leave the text valid, and the parse would rightly
      // succeed.
      if (whole[at] == replacement) continue;
      std::string changed = whole;
      changed[at] = replacement;
      SyncState state;
      std::string problem;
      EXPECT_FALSE(ParseSyncState(changed, state, problem)) << "byte " << at << " -> " << replacement;
    }
  }
}

TEST_F(SyncStateFile, OtherDamageIsNamed) {
  struct Case {
    const char* name;
    std::string text;
  };
  const std::string good = FormatSyncState(Sample());
  // The first case changes only the version line and keeps the rest of a good file. The binary
  // case gives its length, 3, because a plain literal would end at its leading zero byte.
  const Case cases[] = {
      {"another version", "VESPRIA SYNC STATE 2\n" + good.substr(good.find('\n') + 1)},
      {"text after the end", good + "item a b c d e old\n"},
      {"no line feed at the end", good.substr(0, good.size() - 1)},
      {"binary", std::string("\0\1\2", 3)},
  };
  for (const Case& c : cases) {
    SyncState state;
    std::string problem;
    EXPECT_FALSE(ParseSyncState(c.text, state, problem)) << c.name;
    EXPECT_FALSE(problem.empty()) << c.name;
  }
}

// Each fault is told by its own words and the number of its line.
TEST(SyncStateText, EachFaultIsNamedAtItsLine) {
  struct Case {
    std::string text;
    std::string problem;
  };
  const std::string head = "VESPRIA SYNC STATE 1\n";
  const std::string token = head + "token t\n";
  // Closes a body with a proper end line, so that a case can fail for its own fault and not for a
  // missing or wrong end.
  const auto sealed = [](const std::string& body, std::size_t count) {
    return body + lines::EndLine(count, body);
  };
  const Case cases[] = {
      {"", "line 0: empty"},
      {std::string(kMaxStateBytes + 1, 'x'), "line 0: the file is too large"},
      {"VESPRIA SYNC STATE 2\n", "line 1: not a sync state of this version"},
      {"VESPRIA SYNC STATE 1", "line 1: cut short"},
      {head, "line 1: no end line: cut short"},
      {token, "line 2: no end line: cut short"},
      {token + "token u\n", "line 3: a bad token line"},
      {head + "token %zz\n", "line 2: a bad field"},
      {head + "item a /a e l s old\n", "line 2: a bad item line"},
      {token + "item a /a e l s mid\n", "line 3: a bad field"},
      {token + "item a /a e l s old\nitem a /b e l s old\n", "line 4: a UID given twice"},
      {token + "kind\n", "line 3: an unknown line"},
      {sealed(head, 0), "line 2: a bad end line"},
      {token + "end 0\n", "line 3: a bad end line"},
      {token + "end 1 " + lines::CheckSum(token) + "\n", "line 3: the count of items does not match"},
      {token + "end 0 0000000000000000\n", "line 3: the check sum does not match"},
      {sealed(token, 0) + "x\n", "line 4: text after the end"},
  };
  for (const Case& c : cases) {
    SyncState state;
    std::string problem;
    EXPECT_FALSE(ParseSyncState(c.text, state, problem)) << c.problem;
    EXPECT_EQ(problem, c.problem);
  }
  // The counterpart of the refusals: head, token line and a sealed end with zero items are enough
  // for a valid state, so the cases above fail by their faults and not by their common parts.
  SyncState state;
  std::string problem;
  EXPECT_TRUE(ParseSyncState(sealed(token, 0), state, problem)) << problem;
}

// Failed is kept apart from Missing and Damaged, because a read error tells nothing about what the
// state holds. The problem text must name the file.
TEST_F(SyncStateFile, AStateThatCannotBeReadIsAFailureNotARebuild) {
  std::filesystem::create_directories(path_);  // a directory where the file should be
  const LoadedState loaded = LoadSyncState(path_);
  EXPECT_EQ(loaded.status, StateLoad::Failed);
  EXPECT_NE(loaded.problem.find("0123abcd.state"), std::string::npos) << loaded.problem;
}

TEST_F(SyncStateFile, AFailedSaveLeavesTheOldStateWhole) {
  ASSERT_TRUE(SaveSyncState(path_, Sample()).ok());
  const std::string before = Read();
  for (const storage::FileOp failing :
       {storage::FileOp::Write, storage::FileOp::Sync, storage::FileOp::Rename}) {
    // Only the chosen step fails, with a full disk as the error; the others return 0 and go ahead.
    // The three runs thus stop the save at the write, at the sync and at the rename.
    storage::SetFileFaultHook([failing](storage::FileOp op) { return op == failing ? ENOSPC : 0; });
    SyncState other;
    other.syncToken = "new";
    const storage::Status saved = SaveSyncState(path_, other);
    // Cleared before the checks, so that the fault does not reach file operations after this save.
    storage::SetFileFaultHook(nullptr);
    EXPECT_FALSE(saved.ok());
    // Compares raw bytes, not a parsed state: even a harmless rewrite of the old file would show.
    EXPECT_EQ(Read(), before);
  }
}

}  // namespace
}  // namespace calsync
