// The window and velmora-cli on one data folder: what one program saved is noticed by the other
// before it writes, taken at once when nothing there is unsaved, and otherwise left to the user.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/macro/macro_slots.h"
#include "core/model/data_files.h"
#include "core/model/data_files_seen.h"
#include "core/model/keymap_at_startup.h"
#include "temp_folder_test.h"
#include "test_files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

TEST(OutsideChangeRule, TakesAtOnceOnlyWhenNothingIsUnsavedAndNeverOverAnUnloadableFile) {
  struct Case {
    bool changed, loadable, unsaved;
    OutsideChange expected;
  };
  const Case cases[] = {
      {false, true, false, OutsideChange::None}, {false, true, true, OutsideChange::None},
      {true, true, false, OutsideChange::Take},  {true, true, true, OutsideChange::Ask},
      {true, false, false, OutsideChange::None}, {true, false, true, OutsideChange::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecideOnOutsideChange(c.changed, c.loadable, c.unsaved), c.expected)
        << "changed " << c.changed << " loadable " << c.loadable << " unsaved " << c.unsaved;
  }
}

// A data folder with a whole keymap.bin and a library, as the window holds it after start-up.
class DataFilesSeenTest : public test_files::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    window->image = FactoryConfiguration().image;  // a whole configuration, as a read leaves it
    window->image.LightBrightness() = 30;
    window->TakeSyncedCopies();
    ASSERT_TRUE(SaveKeymap(folder, window->image, window->table));
    ASSERT_TRUE(SaveMacroLibrary(folder, *windowMacros));
    seen->Remember(folder, *window, *windowMacros);
  }

  // What velmora-cli does: load the folder, change it, save it.
  void OtherProgramSaves(std::uint8_t brightness, std::uint8_t hostKind, const char16_t* macroName = nullptr) {
    auto config = std::make_unique<Configuration>();
    auto macros = std::make_unique<MacroLibrary>();
    ASSERT_EQ(LoadMacroLibrary(folder, *macros), LoadResult::Loaded);
    LoadKeymapAtStartup(folder, *config, *macros);
    config->image.LightBrightness() = brightness;
    config->table[5].kind() = hostKind;
    if (macroName) {
      macros->Record(macros->MacroCount()).SetName(macroName);
      ASSERT_EQ(CommitMacroLibrary(MacroLibraryEdit::Unchanged(*macros), BuildKeyNameTable(), *config, folder).status,
                MacroCommitStatus::Done);
    } else {
      ASSERT_TRUE(SaveKeymap(folder, config->image, config->table));
    }
  }

  std::unique_ptr<Configuration> window = std::make_unique<Configuration>();
  std::unique_ptr<MacroLibrary> windowMacros = std::make_unique<MacroLibrary>();
  std::unique_ptr<DataFilesSeen> seen = std::make_unique<DataFilesSeen>();
};

TEST_F(DataFilesSeenTest, WithNothingUnsavedTheOtherProgramsFilesAreTakenAndTheSyncedCopyStays) {
  EXPECT_EQ(seen->Check(folder, *window, *windowMacros), OutsideChange::None);
  OtherProgramSaves(12, 4, u"Added");
  ASSERT_EQ(seen->Check(folder, *window, *windowMacros), OutsideChange::Take);

  ASSERT_TRUE(seen->TakeFiles(folder, *window, *windowMacros));
  EXPECT_EQ(window->image.LightBrightness(), 12);
  EXPECT_EQ(window->table[5].kind(), 4);
  EXPECT_EQ(windowMacros->MacroNames(), std::vector<std::u16string>{u"Added"});
  // The slots in the image are the ones keymap.bin holds for that library.
  auto expectedImage = std::make_unique<DeviceImage>(window->image);
  RebuildMacroSlots(*windowMacros, *expectedImage);
  EXPECT_TRUE(*expectedImage == window->image);
  // The keyboard was not written: what it holds is still the synced copy, so the next save sends
  // the other program's changes.
  EXPECT_EQ(window->syncedImage.LightBrightness(), 30);
  EXPECT_EQ(seen->Check(folder, *window, *windowMacros), OutsideChange::None);
  EXPECT_FALSE(seen->HasUnsavedEdits(*window, *windowMacros));
}

TEST_F(DataFilesSeenTest, WithUnsavedEditsTheUserDecidesAndKeepingThemIsAskedAgainOnTheNextChange) {
  window->image.LightSpeed() = 7;  // a slider moved, not written yet
  EXPECT_TRUE(seen->HasUnsavedEdits(*window, *windowMacros));
  EXPECT_EQ(seen->Check(folder, *window, *windowMacros), OutsideChange::None);

  OtherProgramSaves(12, 4);
  EXPECT_EQ(seen->Check(folder, *window, *windowMacros), OutsideChange::Ask);
  seen->KeepEdits(folder);
  EXPECT_EQ(seen->Check(folder, *window, *windowMacros), OutsideChange::None);  // the next write may replace it
  EXPECT_TRUE(seen->HasUnsavedEdits(*window, *windowMacros));
  EXPECT_EQ(window->image.LightSpeed(), 7);

  OtherProgramSaves(13, 4);
  EXPECT_EQ(seen->Check(folder, *window, *windowMacros), OutsideChange::Ask);
  ASSERT_TRUE(seen->TakeFiles(folder, *window, *windowMacros));  // the user took the files
  EXPECT_EQ(window->image.LightBrightness(), 13);
  EXPECT_NE(window->image.LightSpeed(), 7);
  EXPECT_FALSE(seen->HasUnsavedEdits(*window, *windowMacros));

  // An edited library counts as unsaved too.
  windowMacros->Record(0).SetName(u"Mine");
  OtherProgramSaves(14, 4);
  EXPECT_EQ(seen->Check(folder, *window, *windowMacros), OutsideChange::Ask);
}

TEST_F(DataFilesSeenTest, OwnWritesAndFilesThatHoldNoConfigurationAreNotTaken) {
  window->image.LightSpeed() = 7;
  ASSERT_TRUE(SaveKeymap(folder, window->image, window->table));
  seen->Remember(folder, *window, *windowMacros);
  EXPECT_EQ(seen->Check(folder, *window, *windowMacros), OutsideChange::None);

  // Removed, or cut to less than a whole image: nothing that could be loaded.
  fs::remove(folder / kKeymapFileName);
  EXPECT_EQ(seen->Check(folder, *window, *windowMacros), OutsideChange::None);
  EXPECT_FALSE(seen->TakeFiles(folder, *window, *windowMacros));
  test_files::Put(folder / kKeymapFileName, std::vector<std::uint8_t>(100, 1));
  EXPECT_EQ(seen->Check(folder, *window, *windowMacros), OutsideChange::None);
  EXPECT_FALSE(seen->TakeFiles(folder, *window, *windowMacros));
  EXPECT_EQ(window->image.LightSpeed(), 7);
}

}  // namespace
}  // namespace velmora
