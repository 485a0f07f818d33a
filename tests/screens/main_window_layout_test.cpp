// The settings panel's layout rule, the hit areas and the drop-down list rows, checked at the
// window's own coordinates.
#include <gtest/gtest.h>

#include "screens/main_window/main_window_layout.h"

using namespace velmora::screens;

namespace {

// Checks the panel's geometry as plain arithmetic on a window state, without painting. A state
// built from four fold flags goes through ComputePanelLayout, which yields the vertical positions
// d, e, g and k; the hit test and the response list's rows are then checked against those
// positions. The effect list and the help rows are checked at fixed coordinates instead. Most
// expectations sit on an edge or one pixel beyond it, so an off-by-one change in a bound shows up
// here.
MainWindowState Folded(bool lighting, bool gameMode, bool response, bool report) {
  MainWindowState s;
  s.lightingFolded = lighting;
  s.gameModeFolded = gameMode;
  s.responseFolded = response;
  s.reportFolded = report;
  return s;
}

// Unfolding a section pushes down what lies below it: lighting adds 170 pixels, game mode 32 and
// response 40. With all three unfolded, e = 188 + 170 = 358, g = 236 + 170 + 32 = 438 and k = 276
// + 170 + 32 + 40 = 518.
TEST(MainWindowLayout, SectionsMoveWithTheFoldedOnesAbove) {
  struct Case {
    const char* what;
    bool lighting, gameMode, response;
    int e, g, k;
  };
  const Case cases[] = {
      {"all folded", true, true, true, 188, 236, 276},
      {"all unfolded", false, false, false, 358, 438, 518},
      {"only lighting unfolded", false, true, true, 358, 406, 446},
      {"only response unfolded", true, true, false, 188, 236, 316},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The report section stays folded in these cases; the positions compared here depend on the
    // other three flags.
    const PanelLayout l = ComputePanelLayout(Folded(c.lighting, c.gameMode, c.response, true));
    EXPECT_EQ(l.e, c.e);
    EXPECT_EQ(l.g, c.g);
    EXPECT_EQ(l.k, c.k);
    // d follows the lighting flag alone, so it is derived here instead of having a column in the
    // table.
    EXPECT_EQ(l.d, c.lighting ? 30 : 200);
  }
}

// The effect code counts as well as the fold flags: the direction buttons are hit only with effect
// 3 and lighting unfolded. The same point (40, 200) gives no area for effect 2, the top direction
// for effect 3, and the game-mode header once lighting is folded, because e is then 188.
TEST(MainWindowLayout, HitAreas) {
  struct Case {
    const char* what;
    bool lightingFolded, gameModeFolded;
    int effect, x, y, area;
  };
  // Edges are inside, one pixel further is not. Panel controls exist only while their section is
  // unfolded; folded, the macro manager strip and the game-mode header move up into those places.
  // The macro manager strip moves with the lighting section: d + 120 .. d + 138. Game mode
  // (e = 188 with lighting folded): choices on e + 33 .. e + 42.
  const Case cases[] = {
      {"help top-left corner", true, true, 1, 936, 5, kAreaHelp},
      {"help bottom-right corner", true, true, 1, 952, 20, kAreaHelp},
      {"between help and minimise", true, true, 1, 953, 20, kAreaNone},
      {"close right edge", true, true, 1, 994, 12, kAreaClose},
      {"save bottom edge", true, true, 1, 980, 635, kAreaSave},
      {"gap cancel / save", true, true, 1, 920, 620, kAreaNone},
      {"restore", true, true, 1, 800, 605, kAreaRestore},
      {"profile manager", true, true, 1, 89, 633, kAreaProfileManager},
      {"effect bar place, lighting folded", true, true, 1, 100, 160, kAreaMacroManager},
      {"effect bar, lighting unfolded", false, true, 1, 100, 160, kAreaEffectBar},
      {"direction, not the wave", false, true, 2, 40, 200, kAreaNone},
      {"direction top, wave", false, true, 3, 40, 200, kAreaDirectionTop},
      {"direction left, wave", false, true, 3, 214, 212, kAreaDirectionLeft},
      {"direction place, wave but folded", true, true, 3, 40, 200, kAreaGameModeHeader},
      {"macro manager, folded", true, true, 1, 28, 150, kAreaMacroManager},
      {"macro manager, unfolded", false, true, 1, 250, 338, kAreaMacroManager},
      {"game mode on, folded", true, true, 1, 30, 225, kAreaNone},
      {"game mode on, unfolded", true, false, 1, 30, 225, kAreaGameModeOn},
      {"game mode off", true, false, 1, 88, 230, kAreaGameModeOff},
      {"win lock on", true, false, 1, 144, 221, kAreaWinLockOn},
      {"win lock off", true, false, 1, 208, 230, kAreaWinLockOff},
      {"win lock off, folded", true, true, 1, 208, 230, kAreaNone},
      {"headers", true, true, 1, 261, 130, kAreaLightingHeader},
      {"game mode header", true, true, 1, 19, 188, kAreaGameModeHeader},
      {"response header", true, true, 1, 19, 256, kAreaResponseHeader},
      {"report header folded above", true, true, 1, 19, 276, kAreaReportHeader},
      {"report header unfolded above", false, false, 1, 19, 438, kAreaResponseHeader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Response and report stay folded, so the table varies only the two upper sections.
    const MainWindowState s = Folded(c.lightingFolded, c.gameModeFolded, true, true);
    EXPECT_EQ(HitTestButton(s, static_cast<std::uint8_t>(c.effect), c.x, c.y), c.area);
  }
}

TEST(MainWindowLayout, ResponseBarOnlyWhileUnfolded) {
  MainWindowState s = Folded(true, true, false, true);
  // The layout stays valid after the section is folded below, since g depends only on the sections
  // above it: it is 236 either way.
  const PanelLayout l = ComputePanelLayout(s);
  EXPECT_EQ(HitTestButton(s, 1, 28, l.g + 28), int(kAreaResponseBar));
  EXPECT_EQ(HitTestButton(s, 1, 248, l.g + 44), int(kAreaResponseBar));
  // The bar covers y = g + 28 to g + 44, here 264 to 280, so 281 is the first row of pixels
  // outside.
  EXPECT_EQ(HitTestButton(s, 1, 248, l.g + 45), int(kAreaNone));
  s.responseFolded = true;
  EXPECT_EQ(HitTestButton(s, 1, 100, l.g + 30), int(kAreaNone));
}

TEST(MainWindowLayout, EffectListRows) {
  // The six rows fill y = 173 to 292, 120 pixels or 20 a row: (292 - 173) / 20 = 5, the last row.
  EXPECT_EQ(EffectListClickRow(28, 173), std::optional<int>(0));
  EXPECT_EQ(EffectListClickRow(248, 292), std::optional<int>(5));
  EXPECT_EQ(EffectListClickRow(100, 293), std::nullopt);  // the pixel row below the sixth row
  EXPECT_EQ(EffectListClickRow(249, 200), std::nullopt);
  EXPECT_EQ(EffectListClickRow(27, 200), std::nullopt);
  EXPECT_EQ(EffectListClickRow(100, 172), std::nullopt);
  // The hover band is taller than the list: rows past the last light nothing up.
  EXPECT_EQ(EffectListHoverRow(100, 292), std::uint8_t(5));
  // Hovering does not stop at the last row: (300 - 173) / 20 = 6, a number no row of the list has,
  // whereas a click at 293 already gives nothing.
  EXPECT_EQ(EffectListHoverRow(100, 300), std::uint8_t(6));
  EXPECT_EQ(EffectListHoverRow(100, 414), kNoRow);
  EXPECT_EQ(EffectListHoverRow(249, 200), kNoRow);
}

TEST(MainWindowLayout, ResponseListRows) {
  // With all sections unfolded the list opens upwards from y = g - 173.
  const PanelLayout l = ComputePanelLayout(Folded(false, false, false, true));
  // With g = 438 the list starts at y = 265 and its ten rows of 20 pixels end at 464.
  const int top = ResponseListTop(l);
  EXPECT_EQ(top, l.g - 173);
  EXPECT_EQ(ResponseListClickRow(l, 27, top), std::optional<int>(0));
  // This list spans x = 27 to 247, one pixel further left than the effect list, so the two cannot
  // share their bounds.
  EXPECT_EQ(ResponseListClickRow(l, 247, top + 199), std::optional<int>(9));
  EXPECT_EQ(ResponseListClickRow(l, 100, top + 200), std::nullopt);
  EXPECT_EQ(ResponseListClickRow(l, 248, top + 10), std::nullopt);
  // The hover row runs past the end here too: 200 / 20 = 10, one more than the last row, 9.
  EXPECT_EQ(ResponseListHoverRow(l, 100, top + 200), std::uint8_t(10));
  EXPECT_EQ(ResponseListHoverRow(l, 100, top - 1), kNoRow);
}

TEST(MainWindowLayout, HelpRows) {
  EXPECT_EQ(HelpRowAt(830, 22), std::optional<int>(0));
  EXPECT_EQ(HelpRowAt(996, 46), std::optional<int>(0));
  // Row 0 ends at y = 46 and row 1 begins at 47, so this pair fixes the boundary between them.
  EXPECT_EQ(HelpRowAt(900, 47), std::optional<int>(1));
  EXPECT_EQ(HelpRowAt(900, 99), std::optional<int>(3));
  EXPECT_EQ(HelpRowAt(900, 100), std::nullopt);
  EXPECT_EQ(HelpRowAt(829, 50), std::nullopt);
}

TEST(MainWindowLayout, EffectNames) {
  EXPECT_EQ(EffectName(1), std::optional<std::u16string_view>(u"全亮"));
  EXPECT_EQ(EffectName(6), std::optional<std::u16string_view>(u"涟漪"));
  // Effect codes start at 1 while list rows start at 0; the codes just outside 1 to 6 have no
  // name.
  EXPECT_EQ(EffectName(0), std::nullopt);
  EXPECT_EQ(EffectName(7), std::nullopt);
}

}  // namespace
