// The profile manager against a data folder, with a front end that holds the list's rows and
// selection, answers the file choosers from the test, and prompts that answer at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/model/configuration.h"
#include "core/model/utf8_path.h"
#include "recording_canvas.h"
#include "scoped_language.h"
#include "screens/profile_manager/profile_manager_screen.h"
#include "temp_folder_test.h"

namespace velmora::screens {
namespace {

namespace fs = std::filesystem;

// Drives a ProfileManagerScreen over real files in a temporary folder and checks what comes back.
// A test puts profile images in the folder, opens the screen, sets `selected` as a user's click on
// a row would, and runs a command by click, through RunCommand or by a direct call. Results arrive
// by three ways: ShowRows replaces the rows and the selection together, the prompts append to
// `told` and `asked`, and files appear or vanish on disk. Since ShowRows overwrites `selected`, a
// test that needs a certain row sets it again after a command that refills the list.
struct ListFrontEnd final : ProfileManagerFrontEnd {
  std::vector<std::string> rows;
  std::optional<std::size_t> selected;
  // Left empty, a chooser returns no path, as when the user cancels it; the counters below still
  // show that it was opened.
  std::optional<fs::path> exportFile, importFile;
  int closes = 0, exportAsked = 0, importAsked = 0;

  std::optional<std::size_t> SelectedRow() const override { return selected; }
  void ShowRows(const std::vector<std::string>& names, std::optional<std::size_t> select) override {
    rows = names;
    selected = select;
  }
  std::optional<fs::path> ChooseExportFile() override {
    ++exportAsked;
    return exportFile;
  }
  std::optional<fs::path> ChooseImportFile() override {
    ++importAsked;
    return importFile;
  }
  void CloseDialog() override { ++closes; }
};

class ProfileManagerScreenTest : public test_files::TempFolderTest {
 protected:
  // The screen is built before this runs and refers to `program`, so the folder and the read flag
  // can still be set here, once the base class has made the folder.
  void SetUp() override {
    TempFolderTest::SetUp();
    program.programFolder = folder;
    profiles = folder / kProfileFolderName;
    program.configurationRead = true;
    Prompts prompts;
    prompts.tell = [this](const std::string& caption, const std::string& text) { told.push_back(caption + ": " + text); };
    // `answer` is read when the question is asked, so one test can refuse a delete and then accept
    // the next.
    prompts.askOkCancelDefaultCancel = [this](const std::string& caption, const std::string& text) {
      asked.push_back(caption + ": " + text);
      return answer;
    };
    screen.SetPrompts(prompts);
  }
  // Names carry their ".bin" ending, which the list leaves out. Each file holds the whole factory
  // image, written in binary mode so that no byte is changed as a line ending.
  void Profiles(std::initializer_list<const char*> names) {
    fs::create_directories(profiles);
    const DeviceImage image = FactoryConfiguration().image;
    for (const char* name : names) {
      std::ofstream(profiles / PathFromUtf8(name), std::ios::binary)
          .write(reinterpret_cast<const char*>(image.bytes.data()), static_cast<std::streamsize>(image.bytes.size()));
    }
  }

  ProgramState program;
  ListFrontEnd frontEnd;
  // Must stay below `program` and `frontEnd`: members are built in the order declared, and the
  // screen takes both.
  ProfileManagerScreen screen{program, frontEnd};
  fs::path profiles;
  std::vector<std::string> told, asked;
  bool answer = true;
};

TEST_F(ProfileManagerScreenTest, OpeningMakesAMissingFolderAndListsTheProfilesWithoutASelection) {
  screen.Open();
  EXPECT_TRUE(fs::is_directory(profiles));
  EXPECT_TRUE(frontEnd.rows.empty());
  Profiles({"b.bin", "a.bin"});
  screen.Open();
  EXPECT_EQ(frontEnd.rows, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(frontEnd.selected);
}

TEST_F(ProfileManagerScreenTest, ClicksRunTheButtonUnderThePointerOnly) {
  screen.Open();
  // The counts are running totals over all clicks, so the order of the cases matters. The corners
  // follow from the pictures' places: New, 67 x 50 at (13, 575), has its last pixel at (13 + 66,
  // 575 + 49) = (79, 624).
  struct Case {
    Point at;
    int closes;
    std::size_t rows;
  } cases[] = {
      {{248, 11}, 1, 0},   // the close button's corner
      {{263, 25}, 1, 0},   // just outside it
      {{14, 576}, 1, 1},   // New
      {{79, 624}, 1, 2},   // New's far corner
      {{120, 600}, 1, 2},  // between the buttons
  };
  for (const Case& c : cases) {
    screen.LeftClickReleased(c.at);
    EXPECT_EQ(frontEnd.closes, c.closes) << c.at.x << "," << c.at.y;
    EXPECT_EQ(frontEnd.rows.size(), c.rows) << c.at.x << "," << c.at.y;
  }
  // Delete asks before it deletes, and keeps the last profile.
  frontEnd.selected = 0;
  screen.LeftClickReleased({184, 576});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "配置管理: 删除当前配置文件吗");
  EXPECT_EQ(frontEnd.rows, (std::vector<std::string>{"Profile_2"}));
}

TEST_F(ProfileManagerScreenTest, NewSelectsTheNewProfileAndIsRefusedAtSixInTheDialogsCaption) {
  // The gap at 2 shows that New takes the first free number, not the one after the highest;
  // sorted, the new row is at index 1.
  Profiles({"Profile_1.bin", "Profile_3.bin"});
  screen.Open();
  screen.RunCommand(ProfileCommand::New);
  EXPECT_EQ(frontEnd.rows, (std::vector<std::string>{"Profile_1", "Profile_2", "Profile_3"}));
  EXPECT_EQ(frontEnd.selected, 1u);
  // Three rows and three more make six, still without a message; the next New is the one refused.
  for (int i = 0; i < 3; ++i) screen.New();
  EXPECT_TRUE(told.empty());
  screen.New();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "配置管理: 最多可以存储6个配置\n");
  EXPECT_EQ(frontEnd.rows.size(), 6u);
}

TEST_F(ProfileManagerScreenTest, ACancelledDeleteKeepsTheFileAndTheSelection) {
  Profiles({"a.bin", "b.bin"});
  screen.Open();
  frontEnd.selected = 1;
  answer = false;
  screen.Delete();
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(fs::exists(profiles / "b.bin"));
  EXPECT_EQ(frontEnd.selected, 1u);
  answer = true;
  screen.Delete();
  EXPECT_FALSE(fs::exists(profiles / "b.bin"));
  EXPECT_FALSE(frontEnd.selected);
}

TEST_F(ProfileManagerScreenTest, SaveIsRefusedBeforeAnyReadAndAsksForNoFile) {
  Profiles({"a.bin"});
  screen.Open();
  // With a row selected, the refusal can only come from the configuration not having been read.
  frontEnd.selected = 0;
  program.configurationRead = false;
  screen.Save();
  ASSERT_EQ(told.size(), 1u);
  // rfind from position 0 can match only at the start, so this checks that the message begins with
  // the caption.
  EXPECT_EQ(told[0].rfind("配置管理: ", 0), 0u);
  EXPECT_NE(told[0].find("不能保存配置"), std::string::npos);
  EXPECT_EQ(frontEnd.exportAsked, 0);
}

TEST_F(ProfileManagerScreenTest, LoadAsksForAFileOnlyWithASelectionAndMakesTheImageAWholeConfiguration) {
  Profiles({"a.bin", "other.bin"});
  screen.Open();
  program.configurationRead = false;
  screen.Load();
  EXPECT_EQ(frontEnd.importAsked, 0);
  EXPECT_EQ(told.size(), 1u);  // "select a profile"
  EXPECT_FALSE(program.configurationRead);

  frontEnd.selected = 0;
  frontEnd.importFile = profiles / "other.bin";
  screen.Load();
  EXPECT_EQ(frontEnd.importAsked, 1);
  EXPECT_TRUE(program.configurationRead);
  // Loading into a profile leaves that profile selected.
  EXPECT_EQ(frontEnd.selected, 0u);
}

TEST_F(ProfileManagerScreenTest, RenameTakesTheTypedUtf8NameOrSaysWhyNot) {
  Profiles({"Profile_1.bin", "Profile_2.bin"});
  screen.Open();
  screen.Rename(0, "Profile_2");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "配置管理: 已有同名的配置文件，请换一个名称\n");
  screen.Rename(0, "游戏");
  EXPECT_EQ(told.size(), 1u);
  // The UTF-16 literal names the file without PathFromUtf8, so the check does not lean on the
  // conversion from the typed UTF-8.
  EXPECT_TRUE(fs::exists(profiles / u"游戏.bin"));
  EXPECT_EQ(frontEnd.rows, (std::vector<std::string>{"Profile_2", "游戏"}));
}

// New profiles and copies are named in the window's language; names already in the folder stay
// as they are and take no generated name of the other language.
TEST_F(ProfileManagerScreenTest, InEnglishNewAndCopyNameTheirProfilesInEnglish) {
  ScopedLanguage english("en");
  ASSERT_TRUE(english.used());
  Profiles({"Profile_1.bin", "复制 Profile_1.bin"});
  screen.Open();
  screen.RunCommand(ProfileCommand::New);
  for (int copy = 0; copy < 2; ++copy) {
    // Each copy refills the list and may shift the rows, so the source is looked up by name every
    // time.
    frontEnd.selected = static_cast<std::size_t>(std::ranges::find(frontEnd.rows, "Profile_1") - frontEnd.rows.begin());
    screen.RunCommand(ProfileCommand::Copy);
  }
  EXPECT_TRUE(told.empty());
  auto rows = frontEnd.rows;
  // Sorting a copy by bytes keeps the check free of the order in which the list shows its rows.
  std::ranges::sort(rows);
  EXPECT_EQ(rows, (std::vector<std::string>{"Copy of Profile_1", "Copy of Profile_1 1", "Profile_1", "Profile_2",
                                            "复制 Profile_1"}));
}

TEST_F(ProfileManagerScreenTest, PaintsTheTitleAndButtonsOverTheBackground) {
  test::RecordingCanvas canvas;
  // The canvas reports an empty size for pictures not named here, the background among them, so
  // just these three are expected as drawn.
  canvas.skinFileSizes = {{"Config/button-close-normal.png", {16, 16}}, {"Config/New.png", {67, 50}},
                          {"Config/Delete.png", {67, 50}}};
  screen.Paint(canvas);
  std::vector<std::pair<std::string, Point>> pictures;
  for (const auto& p : canvas.Pictures()) pictures.push_back({p.picture.skinFile, p.at});
  EXPECT_EQ(pictures, (std::vector<std::pair<std::string, Point>>{
                          {"Config/button-close-normal.png", {247, 10}}, {"Config/New.png", {13, 575}},
                          {"Config/Delete.png", {183, 575}}}));
  std::vector<std::string> texts;
  for (const auto& item : canvas.drawn) {
    if (const auto* t = std::get_if<test::TextDrawn>(&item)) {
      texts.push_back(t->text);
      EXPECT_EQ(t->style.face, Face::Arial);
      EXPECT_EQ(t->style.cellHeight, 16);
    }
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"配置", "新建", "删除"}));
  // An empty size passed in gives the dialog its fallback of 264 x 640.
  EXPECT_EQ(ProfileManagerScreen::DialogSize({}), (Size{264, 640}));
  EXPECT_EQ(ProfileManagerScreen::PlaceOver({100, 100}), (Point{99, 99}));
}

}  // namespace
}  // namespace velmora::screens
