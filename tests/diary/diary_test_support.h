#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/date_printing.h"
#include "tests/support/test_files.h"

// Every test gets a fresh temporary directory whose "VESPRDAT" it passes as
// the data directory, so no test touches the current directory or a real
// diary; the directory is removed afterwards.
class DiaryTest : public ::testing::Test {
 public:
  // size bytes cycling through the printable characters, line broken with CR LF,
  // so a shift or a lost chunk shows in a comparison.
  static std::string Text(std::size_t size, char seed = 'a') {
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
      if (i % 64 == 62) {
        text += '\r';
      } else if (i % 64 == 63) {
        text += '\n';
      } else {
        text += static_cast<char>(' ' + (seed - ' ' + i) % 95);
      }
    }
    return text;
  }

 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vespria-diary-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    data_ = (root_ / "VESPRDAT").string();
  }

  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(data_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(root_, ec);
  }

  // The data directory of this test (not created until a file is written).
  const std::string& Data() const { return data_; }

  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

  // Files in the data directory, leftovers of saves included.
  int FilesInData() const {
    std::error_code ec;
    int count = 0;
    for (auto it = std::filesystem::directory_iterator(data_, ec);
         !ec && it != std::filesystem::directory_iterator(); ++it)
      ++count;
    return count;
  }

  std::filesystem::path root_;
  std::string data_;
};
