#include "diary/block_read.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "diary_test_support.h"

using namespace diary;

namespace {

using BlockReadTest = DiaryTest;

// A read that stopped short of the end (as on a file system that returns
// short reads, or a file that grew meanwhile) is found out by the size check
// and read again whole.
TEST_F(BlockReadTest, SizeCheckReadsAgainWhenTheFileHeldMore) {
  const std::string path = (root_ / "day.DIA").string();
  const std::string text = Text(40000);
  WriteFile(path, text.substr(0, 1000));
  const int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  auto block = std::make_unique<DiaryTextBlock>();
  BlockFacts facts;
  ASSERT_TRUE(ReadDiaryBlock(fd, *block, facts, FileEnd::AtShortRead));
  EXPECT_EQ(facts.length, 1000);
  EXPECT_EQ(facts.fileSize, 1000);
  {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << text.substr(1000);
  }
  ASSERT_TRUE(CheckedAfterShortRead(fd, *block, facts));
  ::close(fd);
  EXPECT_EQ(facts.length, 40000);
  EXPECT_EQ(facts.fileSize, 40000);
  EXPECT_FALSE(facts.shortened);
  EXPECT_TRUE(std::string(block->text) == text);
}

TEST_F(BlockReadTest, SizeCheckKeepsAWholeRead) {
  const std::string path = (root_ / "day.DIA").string();
  WriteFile(path, Text(70000));
  const int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  auto block = std::make_unique<DiaryTextBlock>();
  BlockFacts facts;
  ASSERT_TRUE(ReadDiaryBlock(fd, *block, facts, FileEnd::AtShortRead));
  ASSERT_TRUE(CheckedAfterShortRead(fd, *block, facts));
  ::close(fd);
  EXPECT_EQ(facts.length, 63999);
  EXPECT_EQ(facts.fileSize, 70000);
  EXPECT_TRUE(facts.shortened);
}

}  // namespace
