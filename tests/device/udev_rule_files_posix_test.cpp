// Where the udev rule is looked for: the folders udev reads, and the installed copy's own folder,
// which udev does not read; a rule reached twice through /lib -> /usr/lib is listed once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/device/udev_rule_files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

TEST(UdevRuleFiles, FoundWhereUdevReadsThemAndBesideAnInstalledCopy) {
  const fs::path root = fs::path(testing::TempDir()) / "velmora-udev-root";
  fs::remove_all(root);
  for (const char* folder : {"etc/udev/rules.d", "usr/lib/udev/rules.d", "usr/local/lib/udev/rules.d"}) {
    fs::create_directories(root / folder);
    std::ofstream(root / folder / "60-velmora.rules") << "rule\n";
  }
  fs::create_directory_symlink("usr/lib", root / "lib");  // as on merged-/usr systems

  const auto found = FindUdevRuleFiles("60-velmora.rules", root);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].file, root / "etc/udev/rules.d/60-velmora.rules");
  EXPECT_TRUE(found[0].readByUdev);
  EXPECT_EQ(found[1].file, root / "usr/lib/udev/rules.d/60-velmora.rules");
  EXPECT_TRUE(found[1].readByUdev);
  EXPECT_EQ(found[2].file, root / "usr/local/lib/udev/rules.d/60-velmora.rules");
  EXPECT_FALSE(found[2].readByUdev);

  EXPECT_TRUE(FindUdevRuleFiles("61-other.rules", root).empty());
  fs::remove_all(root);
}

}  // namespace
}  // namespace velmora
