// Saving on Windows: a read-only file is not replaced, and the folder's lock file stays out of the
// way.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <vector>

#include "core/model/data_files.h"
#include "core/model/folder_lock.h"
#include "core/model/folder_lock_platform.h"
#include "core/model/safe_file.h"
#include "test_files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test_files::Bytes;
using test_files::Put;

class WindowsSafeFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = test_files::MakeTempFolder("safe-file");
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override {
    // Windows does not delete a file marked read-only in the ordinary way, so attributes set by a
    // test are cleared throughout the tree before the folder is removed.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    fs::remove_all(folder);
  }
  fs::path folder;
};

TEST_F(WindowsSafeFiles, AReadOnlyFileIsNotReplaced) {
  const fs::path target = folder / "keymap.bin";
  Put(target, {1, 2, 3});
  ASSERT_TRUE(::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
  std::string problem;
  EXPECT_FALSE(WriteFileAtomically(target, {std::vector<std::uint8_t>{9}}, &problem));
  // The whole message is compared: the path, then the reason.
  EXPECT_EQ(problem, target.string() + ": is read-only");
  EXPECT_EQ(Bytes(target), (std::vector<std::uint8_t>{1, 2, 3}));
  // The refused save must not leave a temporary file behind.
  EXPECT_EQ(test_files::Names(folder), (std::vector<std::string>{"keymap.bin"}));
}

TEST_F(WindowsSafeFiles, TheLockFileIsHiddenAndTheLockEndsWithItsHolder) {
  {
    const FolderLock lock = FolderLock::Acquire(folder, LockMode::Exclusive, std::chrono::milliseconds(0));
    ASSERT_TRUE(lock.held());
    // Saving while this process holds the lock must work, although SaveKeymap takes the lock too.
    EXPECT_TRUE(SaveKeymap(folder, DeviceImage{}, KeyActionTable{}));
  }
  const DWORD attributes = ::GetFileAttributesW((folder / kFolderLockFileName).c_str());
  // The error value has all bits set, so without this check a missing lock file would pass as
  // hidden. It also shows that the file outlives the lock.
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
  // Released with the object: the system's lock is free for any other handle.
  using namespace folder_lock_detail;
  const auto other = OpenLockTarget(fs::weakly_canonical(folder));
  ASSERT_TRUE(other.has_value());
  // A second handle would be refused if the lock were still held.
  EXPECT_EQ(TryLock(*other, LockMode::Exclusive), TryResult::Locked);
  CloseLockTarget(*other);
}

}  // namespace
}  // namespace velmora
