// The main window screen's pointer rules: the panel's sliders dragged on the window's surface, the
// window drag that only a press on an empty place starts, and the key click that opens the key
// assignment dialog only once a configuration was read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/keymap/recording_launcher.h"
#include "core/model/key_tables.h"
#include "screens/main_window/key_rects.h"
#include "screens/main_window/main_window_screen.h"
#include "screens/program/language_choice.h"
#include "recording_canvas.h"
#include "temp_folder_test.h"

namespace velmora::screens {
namespace {

struct QuietFrontEnd final : MainWindowFrontEnd {
  void MoveSlidersToImage() override {}
  void RepaintAll() override {}
  void CloseWindow() override {}
  void HideWindow() override {}
  void ShowBusy(bool) override {}
  void VersionCheckDue() override {}
};

class MainWindowScreenTest : public test_files::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    program.programFolder = folder;
    program.config.image.LightBrightness() = 50;
    Prompts prompts;
    prompts.tell = [this](const std::string& caption, const std::string& text) { told.push_back(caption + ": " + text); };
    screen.commands().SetPrompts(prompts);
    test::RecordingCanvas canvas;
    canvas.resourceSizes[BitmapSlider::kFilledTrackPicture] = {220, 17};
    screen.InitSliders(canvas);
    screen.MoveSlidersToImage();
  }
  void Click(Point at) {
    screen.LeftPressed(at);
    screen.LeftReleased(at);
  }
  Point KeyCentre(std::size_t key) const {
    const KeyRect& r = kKeyRects[key];
    return {kKeyboardPictureX + (r.left + r.right) / 2, kKeyboardPictureY + (r.top + r.bottom) / 2};
  }

  ProgramState program;
  QuietFrontEnd frontEnd;
  MainWindowScreen screen{program, frontEnd};
  std::vector<std::string> told;
};

// The brightness slider lies at (28, 230), 220 x 17, once the lighting section is unfolded; its
// thumb at brightness 50 starts at x 223.
TEST_F(MainWindowScreenTest, BrightnessDraggedOnTheWindowIsStored) {
  struct Case {
    const char* what;
    Point press, release;
    int brightness;
  };
  const Case cases[] = {
      {"grabbed at the thumb's left and dragged 78 pixels left", {225, 238}, {147, 238}, 30},
      {"pressed on the track: the thumb jumps there, then follows", {80, 238}, {119, 238}, 20},
      {"pressed and released on the thumb: unchanged", {230, 238}, {230, 238}, 50},
  };
  Click({30, 115});  // the lighting header
  ASSERT_FALSE(screen.state().lightingFolded);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    program.config.image.LightBrightness() = 50;
    screen.MoveSlidersToImage();
    screen.LeftPressed(c.press);
    screen.PointerMoved(c.release, true);
    screen.LeftReleased(c.release);
    EXPECT_EQ(program.config.image.LightBrightness(), c.brightness);
    EXPECT_EQ(screen.Slider(PanelSlider::Brightness).value(), c.brightness);
  }
}

TEST_F(MainWindowScreenTest, AFoldedSectionsSliderTakesNoPress) {
  // Folded, the brightness slider's place belongs to what lies there now (the panel's other
  // headers): a drag across it moves no slider.
  screen.LeftPressed({225, 238});
  screen.PointerMoved({147, 238}, true);
  screen.LeftReleased({147, 238});
  EXPECT_EQ(program.config.image.LightBrightness(), 50);
  EXPECT_EQ(screen.Slider(PanelSlider::Brightness).value(), 50);
}

TEST_F(MainWindowScreenTest, OnlyAPressOnAnEmptyPlaceDragsTheWindow) {
  const Point empty{150, 450};
  struct Case {
    const char* what;
    Point press;
    bool effectListOpen;
    bool drags;
  };
  const Case cases[] = {
      {"pressed on an empty place", empty, false, true},
      {"pressed on a key, slid onto an empty place", KeyCentre(10), false, false},
      {"pressed on the save button, slid off it", {950, 620}, false, false},
      {"pressed on an empty place while the effect list is open", empty, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen.state().effectListOpen = c.effectListOpen;
    screen.LeftPressed(c.press);
    EXPECT_EQ(screen.PointerMoved(empty, true).startDrag, c.drags);
    // The button came up elsewhere: the next move without it starts nothing.
    EXPECT_FALSE(screen.PointerMoved(empty, false).startDrag);
  }
}

TEST_F(MainWindowScreenTest, AKeyClickOpensTheDialogOnlyOnceAConfigurationWasRead) {
  int dialogs = 0;
  MainWindowDialogs seams;
  seams.keyAssignment = [&]() -> std::optional<AssignmentRequest> {
    ++dialogs;
    return std::nullopt;
  };
  screen.SetDialogs(seams);
  const std::size_t key = 10;

  Click(KeyCentre(key));
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(told.size(), 1u) << "the user learns why the click did nothing";

  program.configurationRead = true;
  Click(KeyCentre(key));
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(program.config.currentKey.index, key);
}

TEST_F(MainWindowScreenTest, AnOpenListOrHelpWindowTakesTheWholeClickAndCloses) {
  RecordingLauncher launcher;
  program.launcher = &launcher;
  MainWindowDialogs seams;
  seams.homePage = [] { return std::string("https://example.org/"); };
  screen.SetDialogs(seams);
  Click({30, 115});  // the lighting header
  Click({100, 165});  // the effect bar opens its list
  ASSERT_TRUE(screen.state().effectListOpen);
  const std::uint8_t effectBefore = program.config.image.LightEffect();
  Click({950, 620});  // 保存, outside the list: the list closes, nothing is saved
  EXPECT_FALSE(screen.state().effectListOpen);
  EXPECT_EQ(program.config.image.LightEffect(), effectBefore);
  EXPECT_TRUE(told.empty());

  Click({940, 10});  // help
  ASSERT_TRUE(screen.state().helpOpen);
  Click({kHelpLeft + 10, kHelpTop + 5});  // the home page row
  EXPECT_FALSE(screen.state().helpOpen);
  ASSERT_EQ(launcher.calls.size(), 1u);
  EXPECT_EQ(launcher.calls[0].url, "https://example.org/");
  Click({940, 10});
  Click({500, 500});  // outside the help window: it only closes
  EXPECT_FALSE(screen.state().helpOpen);
  EXPECT_EQ(launcher.calls.size(), 1u);
}

TEST_F(MainWindowScreenTest, ButtonsFoldSectionsSetSettingsAndOpenTheOtherDialogsAfterCheckingTheFiles) {
  int macroManagers = 0, profileManagers = 0, fileChecks = 0;
  MainWindowDialogs seams;
  seams.macroManager = [&]() -> std::unique_ptr<MacroLibraryEdit> {
    ++macroManagers;
    return nullptr;
  };
  seams.profileManager = [&] { ++profileManagers; };
  screen.SetDialogs(seams);
  screen.SetFilesCheck([&] { ++fileChecks; });
  const auto centre = [this](int area) {
    const AreaBounds b = ButtonArea(area, ComputePanelLayout(screen.state()));
    return Point{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  };
  Click(centre(kAreaGameModeHeader));
  EXPECT_FALSE(screen.state().gameModeFolded);
  Click(centre(kAreaGameModeOn));
  EXPECT_EQ(program.config.image.GameMode(), 1);
  Click(centre(kAreaMacroManager));
  EXPECT_EQ(macroManagers, 1);
  EXPECT_EQ(fileChecks, 1);  // the macro manager starts from the library as saved
  Click(centre(kAreaProfileManager));
  EXPECT_EQ(profileManagers, 1);
}

TEST_F(MainWindowScreenTest, ALanguageChosenInTheWindowMenuIsKeptInTheDataFolderAndToldThroughThePrompts) {
  screen.ChooseLanguage("en");
  EXPECT_EQ(ReadLanguageSetting(folder), "en");
  EXPECT_EQ(told, std::vector<std::string>{"Language: The program will be shown in English the next time it starts."});
  EXPECT_TRUE(screen.languageMenu().Items()[0].checked);
}

}  // namespace
}  // namespace velmora::screens
