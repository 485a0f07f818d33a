// A macro change is done or not done: MacroDefine.bin and the macro slots in keymap.bin are
// written as a pair, a pair that cannot be written is undone, and a change that was cut short is
// finished only into a keymap.bin that holds a configuration.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "core/macro/macro_slots.h"
#include "core/model/configuration.h"
#include "core/model/data_files.h"
#include "core/model/data_folder.h"
#include "core/model/safe_file.h"
#include "temp_folder_test.h"
#include "test_files.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

using test_files::Bytes;
using test_files::Put;

std::unique_ptr<MacroLibrary> LibraryOf(std::initializer_list<const char16_t*> names) {
  auto library = std::make_unique<MacroLibrary>();
  std::size_t i = 0;
  for (const char16_t* name : names) {
    MacroRecordRef record = library->Record(i++);
    record.SetName(name);
    record.SetLoopCount(static_cast<std::uint16_t>(i + 2));
  }
  return library;
}

using MacroCommits = test_files::TempFolderTest;

TEST_F(MacroCommits, AStrayMarkBesideNoWholeKeymapWritesNothingAndWaits) {
  const FactoryState factory = FactoryConfiguration();
  std::vector<std::uint8_t> damaged(kKeymapFileSize, 0x33);
  struct Case {
    const char* what;
    std::optional<std::vector<std::uint8_t>> keymap;  // nothing: no keymap.bin
  };
  for (const Case& c : {Case{"no keymap.bin", std::nullopt}, Case{"a short one", std::vector<std::uint8_t>(100, 1)},
                        Case{"zeros of the full size", std::vector<std::uint8_t>(kKeymapFileSize, 0)},
                        Case{"a damaged one", damaged}}) {
    SCOPED_TRACE(c.what);
    fs::remove(folder / kKeymapFileName);
    if (c.keymap) Put(folder / kKeymapFileName, *c.keymap);
    ASSERT_TRUE(SaveMacroLibrary(folder, *LibraryOf({u"a"})));
    ASSERT_TRUE(WriteFileAtomically(folder / kMacroCommitMarkName, {}));  // a mark without moves

    const DataFolderRecovery recovery = RecoverDataFolder(folder);
    EXPECT_TRUE(recovery.macroCommitWaitsForConfiguration);
    EXPECT_FALSE(recovery.macroCommitFinished);
    EXPECT_TRUE(MacroCommitPending(folder));
    if (c.keymap) {
      EXPECT_EQ(Bytes(folder / kKeymapFileName), *c.keymap);
    } else {
      EXPECT_FALSE(fs::exists(folder / kKeymapFileName));
    }
  }

  // Once a configuration was stored (a read of the keyboard), the change is finished into it.
  ASSERT_TRUE(SaveKeymap(folder, factory.image, factory.table));
  EXPECT_EQ(RecoverMacroCommit(folder), MacroCommitRecovery::Finished);
  EXPECT_FALSE(MacroCommitPending(folder));
  auto loaded = std::make_unique<Configuration>();
  ASSERT_EQ(LoadKeymap(folder, *loaded, KeymapLoadMode::Normal), LoadResult::Loaded);
  EXPECT_EQ(loaded->image.MacroSlot(0)[slot_layout::kLoopCountLow], 3);
}

TEST_F(MacroCommits, ACommitWhoseKeymapCannotBeWrittenIsUndone) {
  for (const bool libraryExisted : {true, false}) {
    SCOPED_TRACE(libraryExisted ? "MacroDefine.bin existed" : "no MacroDefine.bin");
    fs::remove_all(folder);
    fs::create_directories(folder / kKeymapFileName);  // keymap.bin cannot be replaced
    if (libraryExisted) {
      ASSERT_TRUE(SaveMacroLibrary(folder, *LibraryOf({u"a", u"b"})));
    }
    const auto libraryBefore = libraryExisted ? Bytes(folder / kMacroFileName) : std::vector<std::uint8_t>{};
    auto config = std::make_unique<Configuration>();
    config->image = FactoryConfiguration().image;
    const DeviceImage imageBefore = config->image;

    const MacroCommitResult result = CommitMacroLibrary(MacroLibraryEdit::Unchanged(*LibraryOf({u"b"})),
                                                        BuildKeyNameTable(), *config, folder);
    EXPECT_EQ(result.status, MacroCommitStatus::NothingWritten);
    const std::string& problem = result.problem;
    EXPECT_NE(problem.find("keymap.bin"), std::string::npos) << problem;
    EXPECT_NE(problem.find("is a directory"), std::string::npos) << problem;  // the system's reason
    if (libraryExisted) {
      EXPECT_EQ(Bytes(folder / kMacroFileName), libraryBefore);
    } else {
      EXPECT_FALSE(fs::exists(folder / kMacroFileName));
    }
    EXPECT_FALSE(MacroCommitPending(folder));
    EXPECT_EQ(config->image, imageBefore);
  }
}

}  // namespace
}  // namespace velmora
