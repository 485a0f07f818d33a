// Where the program finds its assets and keeps its data: the layouts it runs from (a build
// folder, an unpacked copy, an installed copy), --home, the XDG data folder and its first start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/model/program_folders.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A missing file reads as empty text, so a comparison with expected content fails instead of
// throwing.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  // The stream is a temporary and closes at the end of the statement, so the file is complete when
  // the next line reads it.
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

class ProgramFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the folders of different tests apart; anything left under the same
    // name is removed before use.
    root = fs::temp_directory_path() /
           ("velmora-folders-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path root;
};

// Folders are named from the test's root: "" is no folder.
struct LayoutCase {
  // Also the name of the case's own folder below the root, so layouts cannot see each other's
  // files.
  const char* name;
  const char* skinBesideExecutable;  // a png/ folder made here, relative to the root
  const char* installedAssets;       // share/velmora made here
  const char* executable;
  // The answer given for every folder the resolution asks about.
  bool writable;
  const char* home;
  const char* xdgDataHome;  // used as given when it starts with '/', else relative to the root
  const char* userHome;
  const char* assets;  // expected
  const char* data;    // expected; "" when the resolution must fail
  // Whether the shipped profiles are to be copied on the first start: true only when the data goes
  // to the user's own data folder.
  bool seeded;
};

// Assets come from the executable's folder if png/ is there, else from share/velmora next to bin,
// else from the executable's folder again. For the data, --home comes first, then a writable
// program folder that holds the assets, then XDG_DATA_HOME if absolute, then .local/share under
// the user's home. An installed copy does not write to its own folder, even a writable one.
TEST_F(ProgramFoldersTest, LayoutsDecideTheAssetsAndTheDataFolder) {
  const LayoutCase cases[] = {
      {"build folder", "build/program/png", "", "build/program", true, "", "", "user", "build/program",
       "build/program", false},
      {"build folder, trailing separator", "build/program/png", "", "build/program/", true, "", "", "user",
       "build/program", "build/program", false},
      {"unpacked copy that cannot be written", "opt/velmora/png", "", "opt/velmora", false, "", "", "user",
       "opt/velmora", "user/.local/share/velmora", true},
      {"installed copy", "", "usr/share/velmora", "usr/bin", true, "", "", "user", "usr/share/velmora",
       "user/.local/share/velmora", true},
      {"installed copy, XDG_DATA_HOME set", "", "usr/share/velmora", "usr/bin", false, "", "/xdg", "user",
       "usr/share/velmora", "xdg/velmora", true},
      {"installed copy, relative XDG_DATA_HOME is ignored", "", "usr/share/velmora", "usr/bin", false, "",
       "relative", "user", "usr/share/velmora", "user/.local/share/velmora", true},
      {"installed copy, --home", "", "usr/share/velmora", "usr/bin", false, "mine", "/xdg", "user",
       "usr/share/velmora", "mine", false},
      {"build folder, --home", "build/program/png", "", "build/program", true, "mine", "", "user", "build/program",
       "mine", false},
      {"a skin beside the executable wins over an installed copy", "usr/bin/png", "usr/share/velmora", "usr/bin",
       true, "", "", "user", "usr/bin", "usr/bin", false},
      {"no assets anywhere: the executable's folder", "", "", "somewhere", true, "", "", "user", "somewhere",
       "somewhere", false},
      {"installed copy without HOME or XDG_DATA_HOME", "", "usr/share/velmora", "usr/bin", true, "", "", "", "", "",
       false},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path base = root / c.name;
    // Tests the first character: an empty string makes no folder here, and further down it leaves
    // the request's field unset.
    if (*c.skinBesideExecutable) fs::create_directories(base / c.skinBesideExecutable);
    if (*c.installedAssets) fs::create_directories(base / c.installedAssets);
    fs::create_directories(base / c.executable);
    FolderRequest request;
    request.executableFolder = (base / c.executable).string();
    if (*c.home) request.home = base / c.home;
    if (*c.xdgDataHome) {
      // The leading slash is skipped because joining an absolute path would discard the base:
      // "/xdg" becomes base/xdg. A relative value is passed on as it is, to show that it is
      // ignored.
      request.xdgDataHome = c.xdgDataHome[0] == '/' ? (base / (c.xdgDataHome + 1)).string() : c.xdgDataHome;
    }
    if (*c.userHome) request.userHome = (base / c.userHome).string();
    // The case decides, not real permissions, so the result is the same for a user who may write
    // everywhere.
    request.writable = [&](const fs::path&) { return c.writable; };

    const FolderResolution resolved = ResolveProgramFolders(request);
    if (!*c.data) {
      EXPECT_FALSE(resolved.folders);
      // The error must name --home, the option that helps when no data folder can be worked out.
      EXPECT_NE(resolved.error.find("--home"), std::string::npos) << resolved.error;
      continue;
    }
    ASSERT_TRUE(resolved.folders) << resolved.error;
    EXPECT_EQ(resolved.folders->assets, base / c.assets);
    // Paths are compared as text, part by part, so the expected one is brought to normal form
    // first.
    EXPECT_EQ(resolved.folders->data, (base / c.data).lexically_normal());
    EXPECT_EQ(resolved.folders->seedDataFromAssets, c.seeded);
    EXPECT_EQ(resolved.folders->skin(), base / c.assets / "png");
  }
}

TEST_F(ProgramFoldersTest, FirstStartCreatesTheUserDataFolderWithTheShippedProfiles) {
  const fs::path assets = root / "share" / "velmora";
  WriteText(assets / "Configure" / "Profile_1.bin", "shipped profile");
  WriteText(assets / "VER.bin", "Ver: 1.9 rel");
  // The last member asks for the shipped profiles to be copied, as the resolution does for a user
  // data folder.
  const ProgramFolders folders{assets, root / "xdg" / "velmora", true};

  const DataFolderPreparation first = PrepareDataFolder(folders);
  EXPECT_TRUE(first.ok) << first.error;
  EXPECT_TRUE(first.error.empty()) << first.error;
  EXPECT_EQ(first.copiedDefaults, 1);
  EXPECT_EQ(ReadText(folders.data / "Configure" / "Profile_1.bin"), "shipped profile");
  // The expected version stays the release's own; nothing else is copied.
  EXPECT_FALSE(fs::exists(folders.data / "VER.bin"));

  // Later starts leave the user's profiles as they are, also when the user removed the shipped one.
  WriteText(folders.data / "Configure" / "Profile_1.bin", "edited by the user");
  WriteText(folders.data / "Configure" / "Mine.bin", "own profile");
  // The count is of files copied by this call, so 0 shows that the existing profile was not
  // replaced.
  EXPECT_EQ(PrepareDataFolder(folders).copiedDefaults, 0);
  EXPECT_EQ(ReadText(folders.data / "Configure" / "Profile_1.bin"), "edited by the user");
  fs::remove(folders.data / "Configure" / "Profile_1.bin");
  // Configure still holds Mine.bin at this point. A missing Profile_1.bin alone must not trigger a
  // copy, or a profile the user deleted would return at each start.
  EXPECT_EQ(PrepareDataFolder(folders).copiedDefaults, 0);
  EXPECT_FALSE(fs::exists(folders.data / "Configure" / "Profile_1.bin"));
}

// With seeding off, the folder and its missing parent are created but left empty, although the
// assets hold a profile that could be copied.
TEST_F(ProgramFoldersTest, AChosenDataFolderGetsNothingCopiedIn) {
  const fs::path assets = root / "program";
  WriteText(assets / "Configure" / "Profile_1.bin", "shipped profile");
  const ProgramFolders folders{assets, root / "new" / "home", false};
  const DataFolderPreparation prepared = PrepareDataFolder(folders);
  EXPECT_TRUE(prepared.ok) << prepared.error;
  EXPECT_TRUE(fs::is_directory(folders.data));
  EXPECT_FALSE(fs::exists(folders.data / "Configure"));
}

TEST_F(ProgramFoldersTest, ADataFolderThatCannotBeMadeIsReportedWithItsPath) {
  // A plain file in the place of the parent makes creating the folder fail on any system. The
  // failure comes back in the result with the path, not as an exception.
  WriteText(root / "blocked", "a file where the folder should be");
  const ProgramFolders folders{root / "assets", root / "blocked" / "velmora", true};
  const DataFolderPreparation prepared = PrepareDataFolder(folders);
  EXPECT_FALSE(prepared.ok);
  EXPECT_NE(prepared.error.find((root / "blocked" / "velmora").string()), std::string::npos) << prepared.error;
}

TEST_F(ProgramFoldersTest, TheExpectedVersionIsTheShippedOneWhateverTheDataFolderHolds) {
  const ProgramFolders folders{root / "assets", root / "data", false};
  fs::create_directories(folders.data);
  WriteText(folders.assets / "VER.bin", "Ver: 1.9 rel");
  // A stale copy in the data folder (an older release's) would hide this release's offer.
  WriteText(folders.data / "VER.bin", "Ver: 1.2 rel");
  // Minor 9 can only come from the assets, because the copy in the data folder says 1.2.
  EXPECT_EQ(ReadExpectedVersion(folders).major, 1);
  EXPECT_EQ(ReadExpectedVersion(folders).minor, 9);
  // The portable layout: the data folder is the program folder, and its VER.bin the shipped one.
  const ProgramFolders portable{root / "assets", root / "assets", false};
  EXPECT_EQ(ReadExpectedVersion(portable).minor, 9);
}

}  // namespace
}  // namespace velmora
