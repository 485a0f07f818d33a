// The main window's commands against a data folder, with prompts that answer at once and a front
// end that only counts: what is told, what is written, and what is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/model/data_files.h"
#include "screens/geometry.h"
#include "screens/main_window/key_rects.h"
#include "screens/main_window/main_window_commands.h"
#include "scoped_language.h"
#include "temp_folder_test.h"

namespace velmora::screens {
namespace {

namespace fs = std::filesystem;

// Runs the window's commands with no display and checks their outcome from outside. A test sets
// fields in the shared program object, calls a command, then reads the result from the recorded
// messages, the front end's counters, the configuration images or the keymap file in the temporary
// folder. SetUp has to point the program at that folder and install the prompts before a command
// runs. The configurationRead flag decides whether keys may be assigned, so several tests flip it
// midway to see the same call change its answer.
struct CountingFrontEnd final : MainWindowFrontEnd {
  int sliderMoves = 0, repaints = 0, closes = 0, hides = 0, versionChecks = 0;
  std::vector<bool> busy;
  void MoveSlidersToImage() override { ++sliderMoves; }
  void RepaintAll() override { ++repaints; }
  void CloseWindow() override { ++closes; }
  void HideWindow() override { ++hides; }
  void ShowBusy(bool on) override { busy.push_back(on); }
  void VersionCheckDue() override { ++versionChecks; }
};

class MainWindowCommandsTest : public test_files::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    program.programFolder = folder;
    Prompts prompts;
    // Caption and text are joined with ": ", so one string comparison checks both, as in "Save: No
    // gaming keyboard...".
    prompts.tell = [this](const std::string& caption, const std::string& text) { told.push_back(caption + ": " + text); };
    // Reads the member when the question is asked, so a test can change the answer after SetUp.
    prompts.askOkCancel = [this](const std::string&, const std::string&) { return answer; };
    commands.SetPrompts(prompts);
  }
  // Key rectangles are relative to the keyboard picture, so the picture's origin is added to get
  // window coordinates.
  Point KeyCentre(std::size_t key) const {
    const KeyRect& r = kKeyRects[key];
    return {kKeyboardPictureX + (r.left + r.right) / 2, kKeyboardPictureY + (r.top + r.bottom) / 2};
  }

  ProgramState program;
  MainWindowState state;
  CountingFrontEnd frontEnd;
  // Must stay below program, state and frontEnd: members are initialised in declaration order, and
  // this one is built from those three.
  MainWindowCommands commands{program, state, frontEnd};
  std::vector<std::string> told;
  bool answer = true;
};

TEST_F(MainWindowCommandsTest, SaveWithoutAKeyboardSaysSoAndWritesNothing) {
  program.configurationRead = true;
  commands.Apply();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "保存: 系统没有检测到游戏键盘！设置未能保存到键盘，请连接键盘后再点击“保存”。");
  EXPECT_FALSE(fs::exists(folder / kKeymapFileName));
  // An empty list means the busy display was neither switched on nor off: the command stopped
  // before that step.
  EXPECT_TRUE(frontEnd.busy.empty());
}

TEST_F(MainWindowCommandsTest, KeysCannotBeAssignedBeforeAConfigurationWasRead) {
  const Point key = KeyCentre(20);
  EXPECT_FALSE(commands.MayAssignKeyAt(key.x, key.y));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("不能设置按键"), std::string::npos);
  // A click beside the keys says nothing.
  EXPECT_FALSE(commands.MayAssignKeyAt(5, 600));
  // Still 1: both clicks are refused, but only the one on a key adds a message.
  EXPECT_EQ(told.size(), 1u);
  program.configurationRead = true;
  EXPECT_TRUE(commands.MayAssignKeyAt(key.x, key.y));
}

TEST_F(MainWindowCommandsTest, TheMessagesSpeakTheChosenLanguage) {
  ScopedLanguage english("en");
  const Point key = KeyCentre(20);
  // The order matters: the first case needs configurationRead to be false, and the last one sets
  // it to true for good.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { commands.MayAssignKeyAt(key.x, key.y); },
       "Velmora: No settings have been read from the keyboard yet (there is no keymap.bin): no key can be assigned.\n"
       "Connect the keyboard, wait until the window has read its settings, and try again."},
      {[&] { commands.FactoryReset(); },
       "Factory settings: No gaming keyboard was found! Connect the keyboard, then restore the factory settings."},
      {[&] {
         program.configurationRead = true;
         commands.Apply();
       },
       "Save: No gaming keyboard was found! The settings were not saved to the keyboard: connect the keyboard, then "
       "click \"Save\" again."},
  };
  for (const auto& [command, message] : cases) {
    told.clear();
    command();
    // Comparing the whole list also proves that the command told exactly one message.
    EXPECT_EQ(told, std::vector<std::string>{message});
  }
}

TEST_F(MainWindowCommandsTest, CancelBeforeAnyReadDropsTheEditsWithoutMakingAKeymap) {
  program.config.image.LightBrightness() = 33;
  commands.Cancel();
  EXPECT_EQ(program.config.image.LightBrightness(), program.config.syncedImage.LightBrightness());
  EXPECT_FALSE(fs::exists(folder / kKeymapFileName));
  EXPECT_EQ(frontEnd.sliderMoves, 1);
  EXPECT_EQ(frontEnd.hides, 1);  // no shell to hide it: the window hides itself
}

TEST_F(MainWindowCommandsTest, CloseKeepsWhatTheKeyboardHasInTheKeymap) {
  program.configurationRead = true;
  // The two images get different values so that the stored file shows which one was written: 20
  // comes from syncedImage, 45 would come from the edited image.
  program.config.syncedImage.LightBrightness() = 20;
  program.config.image.LightBrightness() = 45;  // never sent
  commands.Close();
  EXPECT_EQ(frontEnd.closes, 1);
  Configuration stored;
  ASSERT_EQ(LoadKeymap(folder, stored, KeymapLoadMode::Normal), LoadResult::Loaded);
  EXPECT_EQ(stored.image.LightBrightness(), 20);
}

TEST_F(MainWindowCommandsTest, FilesAreNotReplacedUnderAnOpenDialog) {
  EXPECT_EQ(commands.DataFilesChanged(true), FilesCheck::Later);
  EXPECT_EQ(commands.DataFilesChanged(false), FilesCheck::Done);
}

}  // namespace
}  // namespace velmora::screens
