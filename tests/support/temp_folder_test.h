#pragma once
// A test fixture with a new, empty temporary folder of its own, removed after the test.
#include <gtest/gtest.h>

#include <filesystem>

#include "test_files.h"

namespace velmora::test_files {

class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = MakeTempFolder("safe-file");
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

}  // namespace velmora::test_files
