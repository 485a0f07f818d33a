// The settings panel's layout rule, the hit areas and the drop-down list rows, checked at the
// window's own coordinates.
#include <QTest>

#include "gui/ui/main_window_layout.h"

using namespace velmora::gui;

namespace {

// True means folded, and the arguments follow the sections from top to bottom. The remaining
// fields keep their defaults.
MainWindowState Folded(bool lighting, bool gameMode, bool response, bool report) {
  MainWindowState s;
  s.lightingFolded = lighting;
  s.gameModeFolded = gameMode;
  s.responseFolded = response;
  s.reportFolded = report;
  return s;
}

}  // namespace

// Checks the panel's geometry as plain functions of a MainWindowState, without a window or skin.
// The fold flags go into ComputePanelLayout, whose offsets then place the controls and the
// response-time list, while HitTestButton takes the state itself and answers with an area number.
// Most cases sit on the first or last pixel of an area, or one pixel outside it, so a changed
// comparison shows up at once.
class MainWindowLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void layoutFollowsTheFoldedSections_data() {
    QTest::addColumn<bool>("lighting");
    QTest::addColumn<bool>("gameMode");
    QTest::addColumn<bool>("response");
    QTest::addColumn<int>("e");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("k");
    // Each unfolded section pushes down what lies below it: lighting adds 170 to e, g and k, game
    // mode adds 32 to g and k, and response time adds 40 to k. With all three unfolded, k is 276 +
    // 170 + 32 + 40 = 518.
    QTest::newRow("all folded") << true << true << true << 188 << 236 << 276;
    QTest::newRow("all unfolded") << false << false << false << 358 << 438 << 518;
    QTest::newRow("only lighting unfolded") << false << true << true << 358 << 406 << 446;
    QTest::newRow("only response unfolded") << true << true << false << 188 << 236 << 316;
  }
  // The report section stays folded throughout, as the table has no column for it.
  void layoutFollowsTheFoldedSections() {
    QFETCH(bool, lighting);
    QFETCH(bool, gameMode);
    QFETCH(bool, response);
    const PanelLayout l = ComputePanelLayout(Folded(lighting, gameMode, response, true));
    QTEST(l.e, "e");
    QTEST(l.g, "g");
    QTEST(l.k, "k");
    // This offset depends on the lighting section alone, and its two values differ by the same 170
    // as in the table.
    QCOMPARE(l.d, lighting ? 30 : 200);
  }

  void hitAreas_data() {
    QTest::addColumn<bool>("lightingFolded");
    QTest::addColumn<bool>("gameModeFolded");
    QTest::addColumn<int>("effect");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("area");
    // Edges are inside, one pixel further is not.
    QTest::newRow("help top-left corner") << true << true << 1 << 936 << 5 << int(kAreaHelp);
    QTest::newRow("help bottom-right corner") << true << true << 1 << 952 << 20 << int(kAreaHelp);
    QTest::newRow("between help and minimise") << true << true << 1 << 953 << 20 << int(kAreaNone);
    QTest::newRow("close right edge") << true << true << 1 << 994 << 12 << int(kAreaClose);
    QTest::newRow("save bottom edge") << true << true << 1 << 980 << 635 << int(kAreaSave);
    QTest::newRow("gap cancel / save") << true << true << 1 << 920 << 620 << int(kAreaNone);
    QTest::newRow("restore") << true << true << 1 << 800 << 605 << int(kAreaRestore);
    QTest::newRow("profile manager") << true << true << 1 << 89 << 633 << int(kAreaProfileManager);
    // Panel controls exist only while their section is unfolded.
    // Folded, the macro manager strip and the game-mode header move up into those places.
    QTest::newRow("effect bar place, lighting folded") << true << true << 1 << 100 << 160 << int(kAreaMacroManager);
    QTest::newRow("effect bar, lighting unfolded") << false << true << 1 << 100 << 160 << int(kAreaEffectBar);
    // The same point gives three answers in these rows: nothing with effect 2, a direction choice
    // with effect 3, and the game-mode header once lighting is folded. Both the effect and the
    // fold state must be checked before a direction is reported.
    QTest::newRow("direction, not the wave") << false << true << 2 << 40 << 200 << int(kAreaNone);
    QTest::newRow("direction top, wave") << false << true << 3 << 40 << 200 << int(kAreaDirectionTop);
    QTest::newRow("direction left, wave") << false << true << 3 << 214 << 212 << int(kAreaDirectionLeft);
    QTest::newRow("direction place, wave but folded") << true << true << 3 << 40 << 200 << int(kAreaGameModeHeader);
    // Macro manager strip moves with the lighting section: d + 120 .. d + 138.
    QTest::newRow("macro manager, folded") << true << true << 1 << 28 << 150 << int(kAreaMacroManager);
    // Unfolded, d is 200, so the strip covers y 320 to 338 and this is its last row. Folded, d is
    // 30 and it covers 150 to 168, which is why y 160 above also hits it.
    QTest::newRow("macro manager, unfolded") << false << true << 1 << 250 << 338 << int(kAreaMacroManager);
    // Game mode (e = 188 with lighting folded): choices on e + 33 .. e + 42.
    QTest::newRow("game mode on, folded") << true << true << 1 << 30 << 225 << int(kAreaNone);
    QTest::newRow("game mode on, unfolded") << true << false << 1 << 30 << 225 << int(kAreaGameModeOn);
    QTest::newRow("game mode off") << true << false << 1 << 88 << 230 << int(kAreaGameModeOff);
    // With e = 188 the choices cover y 221 to 230; this row takes the top edge and the "off" rows
    // the bottom one.
    QTest::newRow("win lock on") << true << false << 1 << 144 << 221 << int(kAreaWinLockOn);
    QTest::newRow("win lock off") << true << false << 1 << 208 << 230 << int(kAreaWinLockOff);
    QTest::newRow("win lock off, folded") << true << true << 1 << 208 << 230 << int(kAreaNone);
    QTest::newRow("headers") << true << true << 1 << 261 << 130 << int(kAreaLightingHeader);
    QTest::newRow("game mode header") << true << true << 1 << 19 << 188 << int(kAreaGameModeHeader);
    QTest::newRow("response header") << true << true << 1 << 19 << 256 << int(kAreaResponseHeader);
    QTest::newRow("report header folded above") << true << true << 1 << 19 << 276 << int(kAreaReportHeader);
    // With lighting and game mode unfolded g is 438, so this point lies on the response-time
    // header.
    QTest::newRow("report header unfolded above") << false << false << 1 << 19 << 438 << int(kAreaResponseHeader);
  }
  // Response time and report rate are folded in every row; only lighting, game mode and the effect
  // vary.
  void hitAreas() {
    QFETCH(bool, lightingFolded);
    QFETCH(bool, gameModeFolded);
    QFETCH(int, effect);
    QFETCH(int, x);
    QFETCH(int, y);
    const MainWindowState s = Folded(lightingFolded, gameModeFolded, true, true);
    QTEST(HitTestButton(s, static_cast<std::uint8_t>(effect), x, y), "area");
  }

  void responseBarOnlyWhileUnfolded() {
    MainWindowState s = Folded(true, true, false, true);
    // Computed once for both halves: folding the response section changes k but not g, which is
    // 236 here. The bar then covers y 264 to 280, and y 281 is already outside.
    const PanelLayout l = ComputePanelLayout(s);
    QCOMPARE(HitTestButton(s, 1, 28, l.g + 28), int(kAreaResponseBar));
    QCOMPARE(HitTestButton(s, 1, 248, l.g + 44), int(kAreaResponseBar));
    QCOMPARE(HitTestButton(s, 1, 248, l.g + 45), int(kAreaNone));
    s.responseFolded = true;
    QCOMPARE(HitTestButton(s, 1, 100, l.g + 30), int(kAreaNone));
  }

  // The results fit rows 20 pixels high from y = 173: six rows end at 292, and (292 - 173) / 20
  // gives row 5. The columns run from x 28 to 248, both included.
  void effectListRows() {
    QCOMPARE(EffectListClickRow(28, 173), std::optional<int>(0));
    QCOMPARE(EffectListClickRow(248, 292), std::optional<int>(5));
    QCOMPARE(EffectListClickRow(100, 293), std::nullopt);  // the pixel row below the sixth row
    QCOMPARE(EffectListClickRow(249, 200), std::nullopt);
    QCOMPARE(EffectListClickRow(27, 200), std::nullopt);
    QCOMPARE(EffectListClickRow(100, 172), std::nullopt);
    // The hover band is taller than the list: rows past the last light nothing up.
    QCOMPARE(EffectListHoverRow(100, 292), std::uint8_t(5));
    // (300 - 173) / 20 gives 6, one past the last row. Hover code must therefore accept a row
    // number that has no entry, while a click at such a height returns nothing.
    QCOMPARE(EffectListHoverRow(100, 300), std::uint8_t(6));
    QCOMPARE(EffectListHoverRow(100, 414), kNoRow);
    QCOMPARE(EffectListHoverRow(249, 200), kNoRow);
  }

  // Here g is 438, so the list starts at y 265. Ten rows of 20 pixels end at top + 199, which is
  // row 9; one pixel lower a click finds nothing but hovering still gives 10. The columns run from
  // x 27 to 247, one pixel further left than in the effect list.
  void responseListRows() {
    // With all sections unfolded the list opens upwards from y = g - 173.
    const PanelLayout l = ComputePanelLayout(Folded(false, false, false, true));
    const int top = ResponseListTop(l);
    QCOMPARE(top, l.g - 173);
    QCOMPARE(ResponseListClickRow(l, 27, top), std::optional<int>(0));
    QCOMPARE(ResponseListClickRow(l, 247, top + 199), std::optional<int>(9));
    QCOMPARE(ResponseListClickRow(l, 100, top + 200), std::nullopt);
    QCOMPARE(ResponseListClickRow(l, 248, top + 10), std::nullopt);
    QCOMPARE(ResponseListHoverRow(l, 100, top + 200), std::uint8_t(10));
    QCOMPARE(ResponseListHoverRow(l, 100, top - 1), kNoRow);
  }

  // The rows are not equally high: row 0 takes the 25 pixels from y 22 to 46, and rows 1 to 3
  // share the 53 from 47 to 99. Dividing by one fixed height would not give these results.
  void helpRows() {
    QCOMPARE(HelpRowAt(830, 22), std::optional<int>(0));
    QCOMPARE(HelpRowAt(996, 46), std::optional<int>(0));
    QCOMPARE(HelpRowAt(900, 47), std::optional<int>(1));
    QCOMPARE(HelpRowAt(900, 99), std::optional<int>(3));
    QCOMPARE(HelpRowAt(900, 100), std::nullopt);
    QCOMPARE(HelpRowAt(829, 50), std::nullopt);
  }

  // Effects are numbered from 1 to 6, whereas the rows of the effect list count from 0. The
  // numbers just outside that range have no name.
  void effectNames() {
    QCOMPARE(EffectName(1), std::optional<std::u16string_view>(u"全亮"));
    QCOMPARE(EffectName(6), std::optional<std::u16string_view>(u"涟漪"));
    QCOMPARE(EffectName(0), std::nullopt);
    QCOMPARE(EffectName(7), std::nullopt);
  }
};

// No application object is created, since these tests call only plain functions and open no
// widget.
QTEST_APPLESS_MAIN(MainWindowLayoutTest)
#include "main_window_layout.moc"
