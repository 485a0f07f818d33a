// What the main window shows where its texts meet the skin: the help window's address inside
// the help picture, the lighting header's fold arrow like the other headers', and the effect's
// name inside the selector bar's border.
#include <QTest>

#include "gui/qt/ui/qt_canvas.h"
#include "screens/main_window/help_window.h"
#include "main_window_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

namespace {

QImage SkinPicture(const MainWindowFixture& f, const char* name) {
  return QImage(QString::fromStdString((f.ctx.programFolder / "png" / name).string()));
}

// The pixels of area in the window's picture, with the given offset into a picture of its own.
bool SameAs(const QImage& frame, const QRect& area, const QImage& picture, QPoint pictureAt, QString* where) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if ((frame.pixel(x, y) & 0xFFFFFF) != (picture.pixel(x - pictureAt.x(), y - pictureAt.y()) & 0xFFFFFF)) {
        *where = QStringLiteral("(%1, %2)").arg(x).arg(y);
        return false;
      }
    }
  }
  return true;
}

// The window's own picture, copied so that later repaints do not change it.
QImage Shot(MainWindowFixture& f) {
  f.window->RepaintAll();
  return f.window->Frame().copy();
}

}  // namespace

class MainWindowPicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { qunsetenv(screens::kHomePageVariable); }
  void cleanup() { qunsetenv(screens::kHomePageVariable); }

  // The first row's text ends inside the help picture, whatever the address.
  void homePageAddressFitsTheHelpWindow_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("built-in address") << QString();
    QTest::newRow("long address") << QStringLiteral("https://support.velmora.com/downloads/keyboards/108-key/driver");
  }
  void homePageAddressFitsTheHelpWindow() {
    QFETCH(QString, address);
    if (!address.isEmpty()) qputenv(screens::kHomePageVariable, address.toUtf8());
    MainWindowFixture f;
    f.Open();
    if (!f.HasSkin()) QSKIP("no skin pictures");
    f.Click(940, 10);
    QVERIFY(f.State().helpOpen);
    const QImage frame = Shot(f);
    const QImage help = SkinPicture(f, "HelpWindow.png");
    // The picture's right border column and the window's edge right of it hold no text.
    QString where;
    QVERIFY2(SameAs(frame, QRect(994, 23, 3, 20), help, QPoint(kHelpLeft, kHelpTop), &where), qPrintable(where));
    // The text is there and tells the address.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    QtCanvas canvas(painter, f.window->SkinFolder());
    const QString shown = QString::fromStdString(screens::HelpAddressText(canvas, screens::HomePageAddress()));
    QVERIFY2(shown.startsWith(address.isEmpty() ? "www.velmora.com" : "support.velmora"), qPrintable(shown));
    if (!address.isEmpty()) QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));  // cut short
  }

  // Folded and unfolded, the lighting header's right end shows the same arrow as the game-mode
  // header's in the same state.
  void lightingHeaderHasAFoldArrowLikeTheOthers() {
    MainWindowFixture f;
    f.Open();
    if (!f.HasSkin()) QSKIP("no skin pictures");
    for (const bool folded : {true, false}) {
      if (!folded) {
        f.Click(30, 110);        // lighting unfolded
        f.Click(30, 200 + 158);  // game mode unfolded
      }
      const int e = folded ? 188 : 358;
      QCOMPARE(f.State().lightingFolded, folded);
      QCOMPARE(f.State().gameModeFolded, folded);
      const QImage frame = Shot(f);
      const QRect arrow(kLightingArrowX, kLightingArrowY, 20, 18);
      QString where;
      QVERIFY2(SameAs(frame, arrow, frame, QPoint(0, 110 - e), &where), qPrintable(where));
    }
    // And the two states differ.
    const QImage open = Shot(f);
    f.Click(30, 110);
    const QImage closed = Shot(f);
    QVERIFY(open.copy(kLightingArrowX, kLightingArrowY, 20, 18) != closed.copy(kLightingArrowX, kLightingArrowY, 20, 18));
  }

  // Every effect's name leaves the selector bar's border as the picture draws it.
  void effectNameStaysInsideTheSelectorBar() {
    MainWindowFixture f;
    f.Open();
    if (!f.HasSkin()) QSKIP("no skin pictures");
    f.Click(30, 110);
    const QImage bar = SkinPicture(f, "灯光选项条.png");
    const QPoint at(28, 158);
    for (std::uint8_t effect = 1; effect <= 6; ++effect) {
      f.Image().LightEffect() = effect;
      const QImage frame = Shot(f);
      QString where;
      const QRect border[] = {{at.x(), at.y(), bar.width(), 1},
                              {at.x(), at.y() + bar.height() - 1, bar.width(), 1},
                              {at.x(), at.y(), 1, bar.height()}};
      for (const QRect& line : border) {
        QVERIFY2(SameAs(frame, line, bar, at, &where), qPrintable(QStringLiteral("effect %1 at %2").arg(effect).arg(where)));
      }
    }
  }
};

QTEST_MAIN(MainWindowPicturesTest)
#include "main_window_pictures.moc"
