// The key assignment dialog's hot areas, its pointer rules and what it paints, with no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "recording_canvas.h"
#include "scoped_language.h"
#include "screens/key_assignment/key_assignment_picture.h"

namespace velmora::screens {
namespace {

// The order of the checks decides where areas meet or overlap. The point at x 81 lies on the edge
// of two tabs and goes to the first, and the strip gets only the points that no tab has taken. The
// disable box is tried before the others with its widened bounds, so x 34 still hits it and x 35
// does not.
TEST(KeyAssignmentLayout, HotAreasMatchTheDisableBoxWidenedFirstThenTheFirstAreaHoldingThePoint) {
  const struct {
    const char* name;
    Point at;
    int area;
  } cases[] = {
      {"close", {303, 17}, kKeyMapClose},
      {"first tab over the strip", {40, 31}, kKeyMapTab0},
      {"shared edge of two tabs", {81, 40}, kKeyMapTab0},
      {"strip beyond the last tab", {325, 33}, kKeyMapTabStrip},
      {"check box widened left", {14, 246}, kKeyMapDisableBox},
      {"check box widened right", {34, 265}, kKeyMapDisableBox},
      {"beyond the widening", {35, 265}, kKeyMapNoArea},
      {"save", {305, 268}, kKeyMapSave},
  };
  for (const auto& c : cases) EXPECT_EQ(HitTestKeyMapArea(c.at.x, c.at.y), c.area) << c.name;
}

// Paths of up to 13 UTF-16 units are shown whole. A longer one becomes ".." plus everything from
// its last separator on, keeping the kind of slash it had. A separator at the very end is not
// taken as that last one, and a name without separators stays whole at any length.
TEST(KeyAssignmentLayout, LongPathsAreShownFromTheirLastSeparator) {
  const struct {
    const char* name;
    std::u16string path, shown;
  } cases[] = {
      {"13 units whole", u"C:\\a\\song.mp3", u"C:\\a\\song.mp3"},
      {"14 units shortened", u"C:\\ab\\song.mp3", u"..\\song.mp3"},
      {"slash separators", u"/home/user/song.mp3", u"../song.mp3"},
      {"trailing separator skipped", u"/home/user/Music/", u"../Music/"},
      {"no separator", u"averylongname.mp3", u"averylongname.mp3"},
  };
  for (const auto& c : cases) EXPECT_TRUE(ShortenedPathForDisplay(c.path) == c.shown) << c.name;
}

// MovePointer updates the look in place and returns whether the dialog has to be painted again, so
// moves inside one area return false.
TEST(KeyAssignmentPointer, HoverFacesFollowThePointerAndRepaintOnlyOnAChange) {
  KeyAssignmentLook look;
  EXPECT_TRUE(MovePointer(look, {280, 255}));  // onto save
  EXPECT_EQ(look.hover[kKeyMapSave], 1);
  EXPECT_FALSE(MovePointer(look, {281, 256}));  // within save
  EXPECT_TRUE(MovePointer(look, {170, 255}));   // onto 初始值: save shows its normal face
  EXPECT_EQ(look.hover[kKeyMapSave], 0);
  EXPECT_EQ(look.hover[kKeyMapDefault], 1);
  EXPECT_TRUE(MovePointer(look, {24, 255}));  // the disable box has no hover face
  EXPECT_EQ(look.hover[kKeyMapDisableBox], 0);
  // Going from the box to the background also asks for a repaint, although the box showed no hover
  // face.
  EXPECT_TRUE(MovePointer(look, {150, 150}));  // the background
  EXPECT_FALSE(MovePointer(look, {151, 150}));

  // On the advanced page the browse buttons light up, and their rows are no background.
  look.page = kPageAdvanced;
  const Point browse{270, AdvancedRowTop(2) + 5};
  EXPECT_FALSE(IsBackground(look, browse));
  EXPECT_TRUE(MovePointer(look, browse));
  EXPECT_EQ(look.hotBrowseRow, 2);
  EXPECT_TRUE(MovePointer(look, {150, 230}));
  EXPECT_FALSE(look.hotBrowseRow);
  look.page = kPageKeys;
  // The very same point is background once the page has no browse rows, so the answer depends on
  // look.page as well as on the position.
  EXPECT_TRUE(IsBackground(look, browse));
}

TEST(KeyAssignmentPicture, TheAdvancedPageShowsItsRowsAndTheChosenPathShortened) {
  KeyAssignmentLook look;
  look.page = kPageAdvanced;
  look.chosenRow = 1;
  look.hotBrowseRow = 3;
  test::RecordingCanvas canvas;
  for (const char* name : {"Custom/enable.png", "Custom/disable.png", "Custom/浏览.png", "Custom/浏览02.png"}) {
    canvas.skinFileSizes[name] = {10, 10};
  }
  // The path has 19 units, over the limit of 13, so it is expected as "../game".
  PaintKeyAssignmentDialog(canvas, look, "Caps Lock", u"/home/user/bin/game");
  std::vector<std::string> texts;
  for (const auto& item : canvas.drawn) {
    if (const auto* t = std::get_if<test::TextDrawn>(&item)) texts.push_back(t->text);
  }
  EXPECT_EQ(texts.front(), "当前按键：Caps Lock");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "../game"), texts.end());
  int ticked = 0, hotBrowse = 0;
  for (const auto& p : canvas.Pictures()) {
    // The tick belongs to the chosen row and the lit browse picture to the hovered row. Using two
    // different rows here, 1 and 3, shows that neither follows the other.
    if (p.picture.skinFile == "Custom/enable.png") {
      ++ticked;
      EXPECT_EQ(p.at.y, AdvancedRowTop(1) + 4);
    }
    if (p.picture.skinFile == "Custom/浏览02.png") {
      ++hotBrowse;
      EXPECT_EQ(p.at.y, AdvancedRowTop(3));
    }
  }
  EXPECT_EQ(ticked, 1);
  EXPECT_EQ(hotBrowse, 1);
}

// Each text where it is drawn, in both languages: a translated tab or button label is centred on
// its area (the recording canvas's characters are 8 pixels wide), from its left edge when wider.
TEST(KeyAssignmentPicture, TheDialogsWordsComeInTheLanguageInUseAndTranslatedLabelsAreCentredOnTheirArea) {
  struct Drawn {
    std::string text;
    int x;
  };
  const struct {
    const char* language;
    int page;
    std::vector<Drawn> drawn;
  } cases[] = {
      {"zh", kPageKeys, {{"当前按键：Caps Lock", 2}, {"单键/组合键", 10}, {"宏", 115}, {"基本功能", 182}, {"高级功能", 259},
                         {"单键", 20}, {"组合键", 20}, {"禁用按键", 34}, {"初始值", 158}, {"取消", 218}, {"保存", 270}}},
      {"en", kPageKeys, {{"Current key: Caps Lock", 2}, {"Keys", 25}, {"Macro", 102}, {"Functions", 167}, {"Advanced", 252},
                         {"Single key", 20}, {"Combination", 20}, {"Disable key", 34}, {"Default", 156}, {"Cancel", 210},
                         {"Save", 269}}},
      {"zh", kPageAdvanced, {{"播放声音", 30}, {"启动程序", 30}, {"打开文件", 30}, {"打开目录", 30}}},
      {"en", kPageAdvanced, {{"Sound", 30}, {"Program", 30}, {"File", 30}, {"Folder", 30}}},
  };
  for (const auto& c : cases) {
    // The language has to be set before painting, since the words are looked up while the dialog
    // is drawn.
    ScopedLanguage language(c.language);
    KeyAssignmentLook look;
    look.page = c.page;
    test::RecordingCanvas canvas;
    PaintKeyAssignmentDialog(canvas, look, "Caps Lock", u"");
    // Keyed by text, so a text drawn twice keeps only its last position. Texts that the table does
    // not list are ignored.
    std::map<std::string, int> placed;
    for (const auto& item : canvas.drawn) {
      if (const auto* t = std::get_if<test::TextDrawn>(&item)) placed[t->text] = t->box.left;
    }
    for (const Drawn& d : c.drawn) {
      const auto found = placed.find(d.text);
      if (found == placed.end()) {
        // A missing text is reported without ending the test, so one run lists every label that is
        // absent or misplaced.
        ADD_FAILURE() << c.language << ": " << d.text << " is not drawn";
      } else {
        EXPECT_EQ(found->second, d.x) << c.language << ": " << d.text;
      }
    }
  }
}

}  // namespace
}  // namespace velmora::screens
