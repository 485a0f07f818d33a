// The key assignment dialog's clicks and save rules against a front end that holds what its
// controls would (the selected macro row and function, the chooser's answer) and counts its calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scoped_language.h"
#include "screens/key_assignment/host_action_choosers.h"
#include "screens/key_assignment/key_assignment_screen.h"
#include "temp_folder_test.h"

// windows.h (through the test helpers) defines PlaySound, which would rename the enumerator.
#ifdef PlaySound
#undef PlaySound
#endif

namespace velmora::screens {
namespace {

namespace fs = std::filesystem;

// Stands in for the dialog's real controls. The screen object reads the selections and the
// chooser's answer from fields that a test sets beforehand, and its calls leave their last value
// or a count behind for the test to check.
struct ControlsFrontEnd final : KeyAssignmentFrontEnd {
  int shownPage = -1, boxesCleared = 0, singleKeyFocused = 0, repaints = 0;
  std::u16string singleKeyText, combinationText;
  std::optional<int> macroRow;
  std::u16string functionText;
  BrowseChoice browseAnswer;
  std::vector<int> browsedRows;

  void ShowPageControls(int page) override { shownPage = page; }
  void ShowSingleKey(const std::u16string& text) override {
    singleKeyText = text;
    // Only an empty text counts as clearing, so showing a captured key's name leaves the counter
    // alone.
    if (text.empty()) ++boxesCleared;
  }
  void ShowCombination(const std::u16string& text) override { combinationText = text; }
  void FocusSingleKeyBox() override { ++singleKeyFocused; }
  std::optional<int> SelectedMacroRow() const override { return macroRow; }
  std::u16string SelectedFunctionText() const override { return functionText; }
  BrowseChoice Browse(int row) override {
    browsedRows.push_back(row);
    return browseAnswer;
  }
  void Repaint() override { ++repaints; }
};

// Each point lies inside its control's hot area. If the layout moves an area, these have to move
// with it, or the clicks land on something else.
constexpr Point kSave{284, 257}, kCancel{230, 257}, kDefault{176, 257}, kClose{310, 10}, kDisableBox{24, 255};
// Indexed by the page constants, so the points must stay in the order of those constants.
constexpr Point kTab[] = {{40, 45}, {120, 45}, {200, 45}, {280, 45}};
Point Browse(int row) { return {270, AdvancedRowTop(row) + 5}; }
Point CheckBox(int row) { return {20, AdvancedRowTop(row) + 8}; }

class KeyAssignmentScreenTest : public test_files::TempFolderTest {
 protected:
  void SetUp() override {
    // The base class goes first because it prepares the temporary folder that some tests write
    // into.
    TempFolderTest::SetUp();
    Prompts prompts;
    // Messages are collected as "caption: text" instead of being shown, so a refusal can be
    // checked without a window waiting for an answer.
    prompts.tell = [this](const std::string& caption, const std::string& text) { told.push_back(caption + ": " + text); };
    screen.SetPrompts(prompts);
  }

  ProgramState program;
  ControlsFrontEnd frontEnd;
  // The screen works on these very objects: tests change program and frontEnd after construction
  // and expect it to notice. They are declared before it because members are constructed in
  // declaration order.
  KeyAssignmentScreen screen{program, frontEnd};
  std::vector<std::string> told;
};

// ReleaseAt has three answers: no value keeps the dialog open, false ends it without an
// assignment, and true ends it with the request to be carried out.
TEST_F(KeyAssignmentScreenTest, TheButtonsEndTheDialogAsTheySay) {
  EXPECT_EQ(screen.ReleaseAt(kClose), std::optional<bool>(false));
  // A capture is planted by hand so that Cancel has something to wipe; afterwards both the count
  // and the key must be 0.
  screen.Request().capturedKeys[0] = 0x41;
  screen.Request().count = 1;
  EXPECT_EQ(screen.ReleaseAt(kCancel), std::optional<bool>(false));
  EXPECT_EQ(screen.Request().count, 0);
  EXPECT_EQ(screen.Request().capturedKeys[0], 0);
  EXPECT_EQ(screen.ReleaseAt(kDefault), std::optional<bool>(true));
  EXPECT_TRUE(screen.Request().RestoresDefault());
  EXPECT_EQ(screen.ReleaseAt({150, 180}), std::nullopt);  // the background
  EXPECT_GT(frontEnd.repaints, 0);
}

TEST_F(KeyAssignmentScreenTest, SavingTheKeysPageCountsTheCapturedKeysAndTakesTheDisableBox) {
  // The count is left unset on purpose: saving derives it from the filled entries of capturedKeys,
  // here two.
  screen.Request().capturedKeys[0] = 0xA2;
  screen.Request().capturedKeys[1] = 0x43;
  screen.ReleaseAt(kDisableBox);
  EXPECT_EQ(screen.ReleaseAt(kSave), std::optional<bool>(true));
  EXPECT_EQ(screen.Request().count, 2);
  EXPECT_FALSE(screen.Request().enabled);

  // With nothing captured, saving still succeeds but turns the choice into "no function" instead
  // of an empty key.
  screen.Request().capturedKeys.fill(0);
  EXPECT_EQ(screen.ReleaseAt(kSave), std::optional<bool>(true));
  EXPECT_EQ(screen.Request().choice, AssignmentChoice::NoFunction);
}

// Selecting nothing and selecting something unusable are treated differently on the macro page:
// the first saves the key without a function, the second is refused with a message and the dialog
// stays open. The function page refuses in both cases.
TEST_F(KeyAssignmentScreenTest, TheMacroAndFunctionPagesRefuseWhatNamesNothingPlayableAndStayOpen) {
  screen.ReleaseAt(kTab[kPageMacro]);
  EXPECT_EQ(frontEnd.shownPage, kPageMacro);
  EXPECT_EQ(screen.ReleaseAt(kSave), std::optional<bool>(true));  // no macro selected: no function
  EXPECT_EQ(screen.Request().choice, AssignmentChoice::NoFunction);
  EXPECT_TRUE(screen.Request().enabled);

  frontEnd.macroRow = 0;  // the library holds no macro the keyboard could play
  EXPECT_EQ(screen.ReleaseAt(kSave), std::nullopt);
  ASSERT_EQ(told.size(), 1u);
  // Only a part of the message is compared, so the wording around it may change.
  EXPECT_NE(told[0].find("键盘只能播放前 32 个宏指令"), std::string::npos);

  screen.ReleaseAt(kTab[kPageFunction]);
  for (const std::u16string& text : {std::u16string(), std::u16string(u"多媒体")}) {
    frontEnd.functionText = text;
    EXPECT_EQ(screen.ReleaseAt(kSave), std::nullopt);
    // The macro refusal is still in the list, so the newest message is the one to look at.
    EXPECT_EQ(told.back(), std::string("Velmora: 请选择子项"));
  }
  frontEnd.functionText = u"上一曲";
  EXPECT_EQ(screen.ReleaseAt(kSave), std::optional<bool>(true));
  EXPECT_EQ(screen.Request().choice, AssignmentChoice::BasicFunction);
  EXPECT_TRUE(screen.Request().functionName == u"上一曲");
}

TEST_F(KeyAssignmentScreenTest, BackToTheKeysPageFromAnotherStartsAFreshCapture) {
  screen.ReleaseAt(kTab[kPageKeys]);  // already there: nothing is cleared
  EXPECT_EQ(frontEnd.boxesCleared, 0);
  screen.ReleaseAt(kTab[kPageAdvanced]);  // no row chosen there: the key would get no function
  EXPECT_EQ(screen.Request().choice, AssignmentChoice::NoFunction);
  // Put in by hand while another page is showing, so that the click on the keys tab has a leftover
  // key to clear.
  screen.Request().capturedKeys[0] = 0x41;
  screen.ReleaseAt(kTab[kPageKeys]);
  EXPECT_EQ(screen.Request().choice, AssignmentChoice::SingleKey);
  EXPECT_EQ(screen.Request().capturedKeys[0], 0);
  // The return empties the single key box twice, and the counter records both calls.
  EXPECT_EQ(frontEnd.boxesCleared, 2);
  EXPECT_EQ(frontEnd.singleKeyFocused, 1);
}

// Opening the dialog puts the focus into the combination box, and a focus normally starts a new
// capture. The first focus after loading is therefore let through without clearing; otherwise the
// stored combination would be lost before the user saw it.
TEST_F(KeyAssignmentScreenTest, ALoadedCombinationSurvivesItsBoxsFirstFocusAndAFourthKeyStartsANewOne) {
  KeyActionRecord record;
  record.kind() = static_cast<std::uint8_t>(ActionKind::Combination);
  record.count() = 2;
  record.payload()[0] = 0xA2;  // LCtrl
  record.payload()[1] = 0x43;  // C
  const auto opening = screen.LoadFromRecord(record);
  EXPECT_EQ(opening.focus, KeyAssignmentScreen::Opening::Focus::CombinationBox);
  EXPECT_EQ(frontEnd.shownPage, kPageKeys);
  const std::u16string shown = frontEnd.combinationText;
  // The separator shows that more than one key name was put into the text.
  EXPECT_NE(shown.find(u"+ "), std::u16string::npos);

  screen.CombinationBoxFocused();  // the box taking the focus as the dialog opens
  EXPECT_EQ(screen.Request().count, 2);
  EXPECT_EQ(screen.Request().capturedKeys[1], 0x43);
  screen.CombinationBoxFocused();  // the user coming back to it: a new combination
  EXPECT_EQ(screen.Request().count, 0);
  EXPECT_TRUE(frontEnd.singleKeyText.empty());

  // A combination holds at most three keys. Left Ctrl, left Shift and A fill it, so B does not
  // join them but becomes the first key of a new one, and the old entries behind it must be
  // zeroed.
  for (std::uint8_t vk : {0xA2, 0xA0, 0x41, 0x42}) screen.KeyCaptured(vk);
  EXPECT_EQ(screen.Request().count, 1);
  EXPECT_EQ(screen.Request().capturedKeys[0], 0x42);
  EXPECT_EQ(screen.Request().capturedKeys[1], 0);
  EXPECT_EQ(frontEnd.combinationText, screen.CapturedNames(1));
}

TEST_F(KeyAssignmentScreenTest, ARecordWithNothingToShowStartsInSingleKeyModeAndAMacroKeyOnTheMacroPage) {
  KeyActionRecord record;
  record.kind() = static_cast<std::uint8_t>(ActionKind::Incomplete);
  // An incomplete record names no box to focus, so the opening asks for single key mode, and
  // focusing that box then sets the choice.
  EXPECT_EQ(screen.LoadFromRecord(record).focus, KeyAssignmentScreen::Opening::Focus::SingleKeyMode);
  screen.SingleKeyBoxFocused();
  EXPECT_EQ(screen.Request().choice, AssignmentChoice::SingleKey);
  screen.KeyCaptured(0x41);
  EXPECT_EQ(screen.Request().count, 1);
  EXPECT_EQ(frontEnd.singleKeyText, program.keyNames.Name(0x41));

  record.kind() = static_cast<std::uint8_t>(ActionKind::Macro);
  record.payload()[0] = 4;
  // This byte of the payload comes back as the row to select, so 7 here is expected as macroRow 7.
  record.payload()[2] = 7;
  const auto opening = screen.LoadFromRecord(record);
  EXPECT_EQ(opening.focus, KeyAssignmentScreen::Opening::Focus::MacroList);
  EXPECT_EQ(opening.macroRow, 7);
  EXPECT_EQ(screen.Look().page, kPageMacro);
}

// A path is checked before it is taken. A refusal gives exactly one message and leaves the
// request's path and the chosen row as they were, while a path that passes sets the path, the row
// and the choice together.
TEST_F(KeyAssignmentScreenTest, TheAdvancedRowsTakeOnlyPathsTheirActionCanUse) {
  const fs::path plainFile = folder / "notes.txt";
  std::ofstream(plainFile) << "x";
  const fs::path program = folder / "game";
  std::ofstream(program) << "#!/bin/sh\n";
  // Outside Windows the execute permission is what separates this file from notes.txt when the
  // program row checks it.
  fs::permissions(program, fs::perms::owner_all);
#ifdef _WIN32
  // On Windows the program case uses a file with the .exe extension, as permissions do not mark a
  // program there.
  const fs::path runnable = folder / "game.exe";
  std::ofstream(runnable) << "MZ";
#else
  const fs::path runnable = program;
#endif
  using Outcome = BrowseChoice::Outcome;
  const struct {
    const char* name;
    int row;
    BrowseChoice answer;
    const char* told;  // nullptr: taken
  } cases[] = {
      {"a sound", 0, {Outcome::Chosen, plainFile.u16string()}, nullptr},
      {"a program", 1, {Outcome::Chosen, runnable.u16string()}, nullptr},
      {"a file that is no program", 1, {Outcome::Chosen, plainFile.u16string()}, "所选文件不是程序"},
      {"a path over 255 units", 2, {Outcome::Chosen, std::u16string(300, u'a')}, "所选路径超过255个字符"},
      {"a path with a line break", 2, {Outcome::Chosen, u"/tmp/a\nb"}, "所选路径含有换行符"},
      {"a file where a folder was asked for", 3, {Outcome::NotAFolder, {}}, "请选择文件夹"},
  };
  screen.ReleaseAt(kTab[kPageAdvanced]);
  for (const auto& c : cases) {
    // Emptied for each case, so that the count of one message below belongs to this case alone.
    told.clear();
    screen.ReleaseAt(CheckBox(3));  // another row chosen, its path cleared
    frontEnd.browseAnswer = c.answer;
    screen.ReleaseAt(Browse(c.row));
    if (c.told) {
      ASSERT_EQ(told.size(), 1u) << c.name;
      EXPECT_NE(told[0].find(c.told), std::string::npos) << c.name;
      EXPECT_TRUE(screen.Request().path.empty()) << c.name;
      EXPECT_EQ(screen.Look().chosenRow, 3) << c.name;
    } else {
      EXPECT_TRUE(told.empty()) << c.name;
      EXPECT_TRUE(screen.Request().path == c.answer.path) << c.name;
      EXPECT_EQ(screen.Look().chosenRow, c.row) << c.name;
      // The row is added to the first enumerator, so the four host action choices must stay
      // consecutive and in row order: row 1 is the value right after PlaySound.
      EXPECT_EQ(static_cast<int>(screen.Request().choice), static_cast<int>(AssignmentChoice::PlaySound) + c.row)
          << c.name;
    }
  }
  // A cancelled chooser leaves the sound and program rows ticked, nothing chosen.
  screen.ReleaseAt(CheckBox(3));
  frontEnd.browseAnswer = {};
  screen.ReleaseAt(Browse(0));
  // The tick and the choice are separate fields: the browse click has already moved the tick to
  // row 0, but without a path the choice stays on row 3.
  EXPECT_EQ(screen.Look().tickedRow, 0);
  EXPECT_EQ(screen.Look().chosenRow, 3);
}

// An opening has to reset what the last one left in the look and then load the current key. The
// function comes from the key's record and the enabled state from the configuration image, so the
// test sets both.
TEST_F(KeyAssignmentScreenTest, AnOpeningStartsOnTheKeysPageWithTheKeysFunctionAndItsEnableBit) {
  program.config.currentKey.index = 30;
  KeyActionRecord& record = program.config.table[30];
  record.kind() = static_cast<std::uint8_t>(ActionKind::BasicFunction);
  const KeyEntry mute{0x03, 0x00, 0xE2, 0x00};
  std::ranges::copy(mute, record.payload().begin());
  SetKeyEnabled(program.config.image, 30, false);
  // Leftovers of an earlier opening: another page, lit buttons and a ticked row, each of which
  // must be gone afterwards.
  screen.Look().page = kPageAdvanced;
  screen.Look().hover.fill(1);
  screen.Look().tickedRow = 2;

  // The two calls belong together and in this order; the results are checked only after both.
  screen.BeginOpening();
  screen.FinishOpening();
  EXPECT_EQ(screen.Look().page, kPageKeys);
  EXPECT_EQ(screen.Look().hover[0], 0);
  EXPECT_FALSE(screen.Look().tickedRow);
  EXPECT_EQ(screen.Request().functionName, u"静音");
  EXPECT_FALSE(screen.Request().enabled);
  // The box says "disabled", so it is ticked exactly when the request is not enabled.
  EXPECT_EQ(screen.Look().disableBox, 1);

  // A key without a function keeps the function chosen last.
  program.config.currentKey.index = 31;
  // The enabled state is set opposite to key 30's, which shows that it is read anew for each key
  // even though the function name is kept.
  SetKeyEnabled(program.config.image, 31, true);
  screen.BeginOpening();
  screen.FinishOpening();
  EXPECT_EQ(screen.Request().functionName, u"静音");
  EXPECT_TRUE(screen.Request().enabled);
  EXPECT_EQ(screen.Look().disableBox, 0);
}

TEST_F(KeyAssignmentScreenTest, HookedPressesAreCapturedOnlyForRealKeyCodes) {
  screen.SingleKeyBoxFocused();
  // Values outside 1..255 are ignored and must not be cut down to a byte: 0x1041 would turn into
  // 0x41 and be captured as the A key.
  for (const int noKey : {0, -1, 256, 0x1041}) screen.KeyHooked(noKey);
  EXPECT_EQ(screen.Request().count, 0);
  screen.KeyHooked(0x41);
  EXPECT_EQ(screen.Request().capturedKeys[0], 0x41);
  EXPECT_EQ(frontEnd.singleKeyText, program.keyNames.Name(0x41));
}

// The refusals are gathered over three pages and compared as one list, so their order and number
// matter as well as their words. Saving stores the Chinese catalogue name even in English, which
// keeps an assignment independent of the display language.
TEST_F(KeyAssignmentScreenTest, InEnglishTheRefusalsAreEnglishAndAFunctionIsSavedByTheCataloguesName) {
  ScopedLanguage english("en");
  screen.ReleaseAt(kTab[kPageMacro]);
  frontEnd.macroRow = 0;  // the library holds no macro the keyboard could play
  screen.ReleaseAt(kSave);
  screen.ReleaseAt(kTab[kPageFunction]);
  frontEnd.functionText = u"多媒体";
  screen.ReleaseAt(kSave);
  screen.ReleaseAt(kTab[kPageAdvanced]);
  frontEnd.browseAnswer = {BrowseChoice::Outcome::Chosen, std::u16string(300, u'a')};
  screen.ReleaseAt(Browse(2));
  frontEnd.browseAnswer = {BrowseChoice::Outcome::NotAFolder, {}};
  screen.ReleaseAt(Browse(3));
  EXPECT_EQ(told, (std::vector<std::string>{
                      "Velmora: The keyboard can play only the first 32 macros, so this macro cannot be assigned to a "
                      "key.\nPlease choose one of the first 32 macros, or delete the macros you do not use in the macro "
                      "manager.",
                      "Velmora: Please choose one of the functions.",
                      "Velmora: The chosen path is longer than 255 characters and cannot be saved. Please choose a file "
                      "or folder with a shorter path.",
                      "Velmora: Please choose a folder\n"}));

  screen.ReleaseAt(kTab[kPageFunction]);
  frontEnd.functionText = u"上一曲";  // the front end hands over what the selected row stands for
  EXPECT_EQ(screen.ReleaseAt(kSave), std::optional<bool>(true));
  EXPECT_TRUE(screen.Request().functionName == u"上一曲");
}

TEST(KeyAssignmentPlacement, TheDialogIsCentredOverItsOwnerAtItsBackgroundsSize) {
  // A background without a size falls back to the default dialog size instead of producing an
  // empty dialog.
  EXPECT_EQ(KeyAssignmentScreen::DialogSize({}), (Size{kKeyAssignmentDefaultWidth, kKeyAssignmentDefaultHeight}));
  EXPECT_EQ(KeyAssignmentScreen::DialogSize({330, 290}), (Size{330, 290}));
  // The position is the owner's centre pixel minus the dialog's, each found as (extent - 1) / 2.
  // An owner 11 wide has its centre at 5 and a dialog 4 wide at 1, so it goes to 4; halving the
  // difference, (11 - 4) / 2, would give 3.
  struct Case {
    Rect owner;
    Size dialog;
    Point expected;
  };
  // Odd and even sizes: the centre pixel of an even extent is the one up and left of the middle.
  for (const Case& c : {Case{{300, 100, 1000, 650}, {325, 280}, {300 + 499 - 162, 100 + 324 - 139}},
                        Case{{0, 0, 11, 11}, {4, 4}, {5 - 1, 5 - 1}},
                        Case{{10, 20, 10, 20}, {5, 7}, {14 - 2, 29 - 3}}}) {
    EXPECT_EQ(KeyAssignmentScreen::PlaceOver(c.owner, c.dialog), c.expected);
  }
}

// Rows 0 to 2 choose files and row 3 a folder. A row outside the table, even a negative one, also
// gets the folder chooser, so no row number is left without an answer.
TEST(HostActionChoosers, EachRowChoosesItsKindAndAnyOtherRowAFolder) {
  EXPECT_EQ(HostActionChooserOf(0).Filter(), "mp3 Files(*.mp3)");
  EXPECT_TRUE(HostActionChooserOf(1).programs);
  EXPECT_EQ(std::string(HostActionChooserOf(2).extension), "txt");
  for (const int row : {3, 4, -1}) {
    EXPECT_TRUE(HostActionChooserOf(row).folder) << row;
    EXPECT_EQ(std::string(HostActionChooserOf(row).title), "修改接收路径") << row;
  }
}

TEST(HostActionChoosers, TheTitleAndFileTypesComeInTheLanguageInUse) {
  ScopedLanguage english("en");
  EXPECT_EQ(HostActionChooserOf(0).Filter(), "mp3 files (*.mp3)");
  EXPECT_EQ(HostActionChooserOf(2).Filter(), "txt files (*.txt)");
  EXPECT_EQ(std::string(HostActionChooserOf(3).title), "Choose a folder");
  // The title may be null, so a caller has to test it before use.
  EXPECT_FALSE(HostActionChooserOf(0).title);  // the file chooser's own title
}

}  // namespace
}  // namespace velmora::screens
