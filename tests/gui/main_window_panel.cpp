// The settings panel driven through the main window: folding, the effect and response-time
// lists, the direction and on/off choices, the sliders, and which mouse moves repaint.
#include <QTest>

#include "main_window_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

class MainWindowPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void foldingMovesTheReportRateHeaderAndItsSlider() {
    MainWindowFixture f;
    f.Open();
    BitmapSliderWidget* report = f.Slider(kSliderReportRateId);
    QVERIFY(!report->isVisible());

    // Everything above folded: the report-rate header is at y 276.
    f.Click(30, 276);
    QVERIFY(!f.State().reportFolded);
    QVERIFY(report->isVisible());
    QCOMPARE(report->y(), 299);
    report->setValue(3);
    QCoreApplication::processEvents();

    // Unfold lighting (header 110), game mode (then at 358) and response time (then at 438).
    f.Click(30, 110);
    f.Click(30, 358);
    f.Click(30, 438);
    QVERIFY(!f.State().lightingFolded && !f.State().gameModeFolded && !f.State().responseFolded);
    QCOMPARE(report->y(), 541);
    QVERIFY(report->isVisible());

    // The header is now at 518: a click there folds the section and hides the slider.
    f.Click(30, 518);
    QVERIFY(f.State().reportFolded);
    QVERIFY(!report->isVisible());
    f.Click(30, 518);
    QVERIFY(!f.State().reportFolded);
    QCOMPARE(report->y(), 541);

    // Folding the lighting section moves it up by 170; the value never changes on the way.
    f.Click(30, 110);
    QCOMPARE(report->y(), 371);
    QCOMPARE(report->value(), 3);
    QCOMPARE(f.Image().ReportRate(), std::uint8_t(3));
  }

  void effectListChoosesTheEffectAndShowsOrHidesTheSpeed() {
    MainWindowFixture f;
    f.Image().LightEffect() = 2;
    f.Open();
    BitmapSliderWidget* speed = f.Slider(kSliderSpeedId);
    BitmapSliderWidget* brightness = f.Slider(kSliderBrightnessId);
    QVERIFY(!speed->isVisible() && !brightness->isVisible());

    f.Click(30, 110);  // unfold lighting
    QVERIFY(speed->isVisible() && brightness->isVisible());

    f.Click(100, 160);  // the selector bar opens the list over both sliders
    QVERIFY(f.State().effectListOpen);
    QVERIFY(!speed->isVisible() && !brightness->isVisible());

    f.Click(100, 175);  // row 0: "全亮", which has no speed
    QVERIFY(!f.State().effectListOpen);
    QCOMPARE(f.Image().LightEffect(), std::uint8_t(1));
    QVERIFY(!speed->isVisible());
    QVERIFY(brightness->isVisible());

    f.Click(100, 160);
    f.Click(248, 292);  // last pixel of row 5: "涟漪"
    QCOMPARE(f.Image().LightEffect(), std::uint8_t(6));
    QVERIFY(speed->isVisible());

    // The pixel row below the list, and a click beside it, close the list and change nothing.
    f.Click(100, 160);
    f.Click(100, 293);
    QVERIFY(!f.State().effectListOpen);
    QCOMPARE(f.Image().LightEffect(), std::uint8_t(6));
    f.Click(100, 160);
    f.Click(600, 400);
    QVERIFY(!f.State().effectListOpen);
    QCOMPARE(f.Image().LightEffect(), std::uint8_t(6));
  }

  void openListTakesTheWholeClick() {
    MainWindowFixture f;
    f.Open();
    f.Click(30, 110);
    f.Click(100, 160);
    QVERIFY(f.State().effectListOpen);
    // A click on the help button only closes the list.
    f.Click(940, 10);
    QVERIFY(!f.State().effectListOpen);
    QVERIFY(!f.State().helpOpen);
  }

  void responseListStoresOneToTen() {
    MainWindowFixture f;
    f.Open();
    f.Click(30, 236);  // response-time header (g = 236 with everything above folded)
    QVERIFY(!f.State().responseFolded);
    const int top = 236 - 173;

    f.Click(100, 236 + 30);  // selector bar
    QVERIFY(f.State().responseListOpen);
    f.Click(100, top);  // first row
    QVERIFY(!f.State().responseListOpen);
    QCOMPARE(f.Image().ResponseTime(), std::uint8_t(1));

    f.Click(100, 236 + 30);
    f.Click(100, top + 199);  // last pixel row of the tenth row
    QCOMPARE(f.Image().ResponseTime(), std::uint8_t(10));

    f.Click(100, 236 + 30);
    f.Image().ResponseTime() = 4;
    f.Click(100, top + 200);  // the pixel row just below
    QVERIFY(!f.State().responseListOpen);
    QCOMPARE(f.Image().ResponseTime(), std::uint8_t(4));
  }

  void directionOnlyWithTheWave() {
    MainWindowFixture f;
    f.Image().LightEffect() = 2;
    f.Image().LightDirection() = 1;
    f.Open();
    f.Click(30, 110);
    f.Click(40, 200);  // where "top" would be
    QCOMPARE(f.Image().LightDirection(), std::uint8_t(1));

    f.Image().LightEffect() = 3;
    f.Click(40, 200);
    QCOMPARE(f.Image().LightDirection(), std::uint8_t(3));
    f.Click(90, 205);
    QCOMPARE(f.Image().LightDirection(), std::uint8_t(4));
    f.Click(140, 212);
    QCOMPARE(f.Image().LightDirection(), std::uint8_t(2));
    f.Click(214, 197);
    QCOMPARE(f.Image().LightDirection(), std::uint8_t(1));
  }

  void gameModeAndWindowsKeyLockOnlyWhileUnfolded() {
    MainWindowFixture f;
    f.Open();
    // Folded: the choices' places (y 221..230 with e = 188) do nothing.
    f.Click(30, 225);
    f.Click(148, 225);
    QCOMPARE(f.Image().GameMode(), std::uint8_t(0));
    QCOMPARE(f.Image().WinLock(), std::uint8_t(0));

    f.Click(30, 190);  // unfold game mode
    f.Click(30, 225);
    QCOMPARE(f.Image().GameMode(), std::uint8_t(1));
    f.Click(148, 225);
    QCOMPARE(f.Image().WinLock(), std::uint8_t(1));
    f.Click(80, 225);
    QCOMPARE(f.Image().GameMode(), std::uint8_t(0));
    f.Click(200, 225);
    QCOMPARE(f.Image().WinLock(), std::uint8_t(0));
  }

  void brightnessSliderAtItsRightEndStoresFifty() {
    MainWindowFixture f;
    f.Open();
    f.Click(30, 110);
    BitmapSliderWidget* brightness = f.Slider(kSliderBrightnessId);
    QVERIFY(brightness->isVisible());
    QTest::keyClick(brightness, Qt::Key_End);
    QCOMPARE(brightness->value(), 50);
    QTRY_COMPARE(f.Image().LightBrightness(), std::uint8_t(50));
  }

  void cancelledListLeavesSlidersHiddenUntilClosed() {
    MainWindowFixture f;
    f.Image().LightEffect() = 2;
    f.Open();
    f.Click(30, 110);
    f.Click(30, 236 + 170);  // response-time header, below the unfolded lighting section
    QVERIFY(!f.State().responseFolded);
    f.Click(100, 406 + 30);  // its selector bar
    QVERIFY(f.State().responseListOpen);
    QVERIFY(!f.Slider(kSliderSpeedId)->isVisible());
    QVERIFY(!f.Slider(kSliderBrightnessId)->isVisible());
    f.Click(600, 400);
    QVERIFY(f.Slider(kSliderSpeedId)->isVisible());
    QVERIFY(f.Slider(kSliderBrightnessId)->isVisible());
  }

  // Moves in order, with the number of full repaints each one must cause.
  void mouseMovesRepaintOnlyWhenSomethingChanges() {
    MainWindowFixture f;
    f.Open();
    const QPoint key0 = MainWindowFixture::KeyCentre(0);
    const QPoint key96 = MainWindowFixture::KeyCentre(96);
    struct Step {
      const char* what;
      QPoint at;
      int repaints;
    };
    const Step steps[] = {
        {"empty panel area", {10, 560}, 0},
        {"onto key 0", key0, 1},
        {"within key 0", key0 + QPoint(3, 2), 0},
        {"within key 0 again", key0 + QPoint(-5, -4), 0},
        {"into the gap after key 0", {kKeyboardPictureX + 45, key0.y()}, 1},
        {"along the gap", {kKeyboardPictureX + 50, key0.y()}, 0},
        {"onto key 1", MainWindowFixture::KeyCentre(1), 1},
        {"over the help button", {940, 10}, 1},
        {"over the help button again", {941, 11}, 1},
        {"onto the left Windows key", key96, 0},
        {"over the save button", {930, 620}, 1},
        {"empty area", {700, 580}, 0},
    };
    for (const Step& step : steps) {
      const int before = f.window->RepaintCount();
      f.Move(step.at.x(), step.at.y());
      QVERIFY2(f.window->RepaintCount() - before == step.repaints, step.what);
    }
    QCOMPARE(f.ctx.config.currentKey.index, std::uint8_t(0xFF));
  }

  void losingTheFocusRepaintsOnce() {
    MainWindowFixture f;
    f.Open();
    f.window->activateWindow();
    if (!QTest::qWaitForWindowActive(f.window.get())) QSKIP("the platform does not activate windows");
    QWidget other;
    other.setGeometry(0, 0, 50, 50);
    other.show();
    const int before = f.window->RepaintCount();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(f.window->RepaintCount() - before, 1);
  }

  void movesOverAnOpenListRepaintOnRowsOnly() {
    MainWindowFixture f;
    f.Open();
    f.Click(30, 110);
    f.Click(100, 160);
    QVERIFY(f.State().effectListOpen);
    // A pixel of row 1 beside its text.
    const auto row1 = [&f] { return f.window->Frame().pixel(240, 205) & 0xFFFFFF; };
    const QRgb lit = qRgb(0x50, 0, 0) & 0xFFFFFF, unlit = qRgb(0x3B, 0x3B, 0x3B) & 0xFFFFFF;
    int before = f.window->RepaintCount();
    f.Move(100, 200);  // row 1
    QCOMPARE(f.window->Panel().hoverEffectRow, std::uint8_t(1));
    QCOMPARE(f.window->RepaintCount() - before, 1);
    if (f.HasSkin()) QCOMPARE(row1(), lit);
    before = f.window->RepaintCount();
    f.Move(100, 350);  // inside the hover band, past the last row: row 1 goes dark
    QCOMPARE(f.window->RepaintCount() - before, 1);
    if (f.HasSkin()) QCOMPARE(row1(), unlit);
    before = f.window->RepaintCount();
    f.Move(100, 380);  // further down the band: nothing lit before or after
    QCOMPARE(f.window->RepaintCount() - before, 0);
    f.Move(100, 200);
    if (f.HasSkin()) QCOMPARE(row1(), lit);
    f.Move(260, 200);  // beside the list
    QCOMPARE(f.window->Panel().hoverEffectRow, std::uint8_t(0xFF));
    if (f.HasSkin()) QCOMPARE(row1(), unlit);
  }
};

QTEST_MAIN(MainWindowPanelTest)
#include "main_window_panel.moc"
