// The main window's pointer: which press drags the window, what a click runs, and what the
// dialogs it opens hand back, with no display.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "screens/main_window/key_rects.h"
#include "screens/main_window/main_window_input.h"

namespace velmora::screens {
namespace {

struct FakeWindow final : MainWindowFrontEnd, MainWindowDialogs {
  int repaints = 0, keyDialogs = 0, macroManagers = 0, profileManagers = 0, fileChecks = 0;
  std::vector<int> helpRows;
  std::optional<AssignmentRequest> keyChoice;
  void MoveSlidersToImage() override {}
  void RepaintAll() override { ++repaints; }
  void CloseWindow() override {}
  void HideWindow() override {}
  void ShowBusy(bool) override {}
  void VersionCheckDue() override {}
  std::optional<AssignmentRequest> RunKeyAssignment() override {
    ++keyDialogs;
    return keyChoice;
  }
  std::unique_ptr<MacroLibraryEdit> RunMacroManager() override {
    ++macroManagers;
    return nullptr;
  }
  bool RunProfileManager() override {
    ++profileManagers;
    return true;
  }
  void CheckDataFiles() override { ++fileChecks; }
  void HelpRow(int row) override { helpRows.push_back(row); }
};

class MainWindowInputTest : public ::testing::Test {
 protected:
  static Point Inside(int area, const MainWindowState& state) {
    const AreaBounds b = ButtonArea(area, ComputePanelLayout(state));
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  }
  static Point KeyCentre(std::size_t key) {
    const KeyRect& r = kKeyRects[key];
    return {kKeyboardPictureX + (r.left + r.right) / 2, kKeyboardPictureY + (r.top + r.bottom) / 2};
  }
  void Click(Point at) {
    input.LeftPressed(at);
    input.LeftReleased(at);
  }

  ProgramState program;
  MainWindowState state;
  PanelState panel;
  FakeWindow window;
  MainWindowCommands commands{program, state, window};
  MainWindowInput input{program, state, panel, commands, window};
};

TEST_F(MainWindowInputTest, OnlyAPressOnAnEmptyPlaceDragsTheWindow) {
  const Point empty{500, 60};
  const Point key = KeyCentre(20);
  const Point button = Inside(kAreaSave, state);
  const struct {
    const char* what;
    Point pressAt;
    bool drags;
  } cases[] = {{"empty place", empty, true}, {"a key", key, false}, {"a button", button, false}};
  for (const auto& c : cases) {
    input.LeftPressed(c.pressAt);
    // Sliding onto an empty place keeps a press on a key or button what it was.
    EXPECT_EQ(input.PointerMoved({empty.x + 3, empty.y}, true).startDrag, c.drags) << c.what;
    input.PointerMoved({empty.x + 3, empty.y}, false);  // released elsewhere
    EXPECT_FALSE(state.mouseDown) << c.what;
  }
  // With a drop-down list open no press drags.
  state.lightingFolded = false;
  state.effectListOpen = true;
  input.LeftPressed(empty);
  EXPECT_FALSE(input.PointerMoved({empty.x + 3, empty.y}, true).startDrag);
}

TEST_F(MainWindowInputTest, AnOpenListOrHelpWindowTakesTheWholeClickAndCloses) {
  state.lightingFolded = false;
  state.effectListOpen = true;
  const std::uint8_t effectBefore = program.config.image.LightEffect();
  Click(Inside(kAreaSave, state));  // outside the list: it closes, save does not run
  EXPECT_FALSE(state.effectListOpen);
  EXPECT_EQ(program.config.image.LightEffect(), effectBefore);

  Click(Inside(kAreaHelp, state));
  ASSERT_TRUE(state.helpOpen);
  Click({kHelpLeft + 10, kHelpTop + kHelpRowHeight + 5});
  EXPECT_EQ(window.helpRows, std::vector<int>{1});
  EXPECT_FALSE(state.helpOpen);
  EXPECT_GE(window.repaints, 3);
}

TEST_F(MainWindowInputTest, ButtonsFoldSectionsSetSettingsAndOpenTheOtherDialogsAfterCheckingTheFiles) {
  Click(Inside(kAreaGameModeHeader, state));
  EXPECT_FALSE(state.gameModeFolded);
  Click(Inside(kAreaGameModeOn, state));
  EXPECT_EQ(program.config.image.GameMode(), 1);
  Click(Inside(kAreaMacroManager, state));
  EXPECT_EQ(window.macroManagers, 1);
  EXPECT_EQ(window.fileChecks, 1);  // the macro manager starts from the library as saved
  Click(Inside(kAreaProfileManager, state));
  EXPECT_EQ(window.profileManagers, 1);
}

TEST_F(MainWindowInputTest, AKeyClickOpensTheKeyDialogOnlyOnceAConfigurationWasRead) {
  Click(KeyCentre(20));
  EXPECT_EQ(window.keyDialogs, 0);  // refused (and said) before any read
  program.configurationRead = true;
  Click(KeyCentre(20));
  EXPECT_EQ(window.keyDialogs, 1);
  EXPECT_EQ(window.fileChecks, 1);  // the dialog starts from the files as saved
  EXPECT_EQ(program.config.currentKey.index, 20);
}

}  // namespace
}  // namespace velmora::screens
