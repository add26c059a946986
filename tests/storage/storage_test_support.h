#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "storage/fault_seam.h"

// Each test in a fresh temporary directory of its own, given as a path (the
// current directory is left alone).
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vespria-storage-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
  }
  void TearDown() override {
    storage::SetFileFaultHook(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(directory_, ec);
  }
  std::string Path(const std::string& name) const { return directory_ + "/" + name; }

  std::string directory_;
};
