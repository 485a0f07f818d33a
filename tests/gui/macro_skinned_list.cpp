// SkinnedList: the ground behind the rows (bitmap 145 for names and steps, the parent's
// own picture for profiles, taken again after a move), the step icons, the disabled colours, and
// the user-only selection notification through real clicks and keys. The rows' rules are checked
// without Qt in tests/screens/skinned_list_test.cpp.
#include <QPainter>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "gui/qt/macro/skinned_list.h"
#include "gui/qt/ui/skin_resources.h"

using namespace velmora::gui;

namespace {

// A parent whose whole surface is one colour, as a skinned dialog paints its picture.
class SolidParent : public QWidget {
 public:
  QColor colour{0x12, 0x34, 0x56};

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

QImage Shot(SkinnedList& list) {
  list.viewport()->repaint();
  return list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels of colour inside rect.
int Count(const QImage& image, const QRect& rect, QRgb colour) {
  int n = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
  return n;
}

}  // namespace

class ListBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void stepRowsShowTheirIconOverTheGroundOfBitmap145() {
    SolidParent parent;
    parent.resize(300, 400);
    SkinnedList list(&parent);
    list.setGeometry(150, 80, 113, 275);
    list.SetMode(SkinnedList::kModeSteps);
    list.SetFontAndColours(SkinFace::Arial, 16, 0xFFFFFF, 0xFFFF00, true, 2, 0x000000);
    // The kind comes with the row, never from its text: "Mouse Wheel Up" holds "up" in its name.
    list.AddStepRow({velmora::RowKind::Press, 0, u"Mouse Wheel Up dn"});
    list.AddStepRow({velmora::RowKind::Delay, 4, u"2000 ms"});
    list.AddStepRow({velmora::RowKind::Release, 4, u"A  up"});
    list.AddString(QStringLiteral("Note"));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    const QImage shot = Shot(list);
    const QImage ground = LoadBitmapResource(145).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!ground.isNull());
    const int h = list.ItemHeight();
    // Below the last row the list shows bitmap 145 from its point (7, 22) on.
    for (const QPoint p : {QPoint(0, 4 * h + 5), QPoint(60, 200), QPoint(112, 274)})
      QCOMPARE(shot.pixel(p) & 0xFFFFFF, ground.pixel(p + QPoint(7, 22)) & 0xFFFFFF);
    // Each row's icon sits at (right - 20, top) in its own pixels; the plain row has none.
    const int iconX = 113 - 20;
    const struct {
      int row;
      int bitmap;
    } icons[] = {{0, 131}, {1, 137}, {2, 138}};
    for (const auto& icon : icons) {
      const QImage picture = LoadBitmapResource(icon.bitmap).convertToFormat(QImage::Format_RGB32);
      QVERIFY2(!picture.isNull(), qPrintable(QString::number(icon.bitmap)));
      for (const QPoint p : {QPoint(0, 0), QPoint(picture.width() / 2, picture.height() / 2)})
        QCOMPARE(shot.pixel(QPoint(iconX, icon.row * h) + p) & 0xFFFFFF, picture.pixel(p) & 0xFFFFFF);
    }
    const QPoint plainRow(iconX + 5, 3 * h + 7);
    QCOMPARE(shot.pixel(plainRow) & 0xFFFFFF, ground.pixel(plainRow + QPoint(7, 22)) & 0xFFFFFF);
    // Only a delay row opens an edit box.
    list.SetCurSel(0);
    QVERIFY(!list.BeginEditSelected());
    list.SetCurSel(1);
    QVERIFY(list.BeginEditSelected());
    list.EndEdit(true);
    QCOMPARE(list.StepRowKind(1), std::optional<velmora::RowKind>(velmora::RowKind::Delay));
  }

  void profileListTakesTheParentsPictureAgainAfterAMove() {
    SolidParent parent;
    parent.resize(300, 400);
    SkinnedList list(&parent);
    list.setGeometry(10, 10, 120, 200);
    list.SetMode(SkinnedList::kModeProfiles);
    list.AddString(QStringLiteral("Profile_1"));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(Shot(list).pixel(60, 150) & 0xFFFFFF, parent.colour.rgb() & 0xFFFFFF);

    // The same picture stays until the list moves; then it is taken again.
    parent.colour = QColor(0x65, 0x43, 0x21);
    parent.update();
    QCOMPARE(Shot(list).pixel(60, 150) & 0xFFFFFF, QColor(0x12, 0x34, 0x56).rgb() & 0xFFFFFF);
    list.move(20, 20);
    QVERIFY(!list.GroundCaptured());
    QCOMPARE(Shot(list).pixel(60, 150) & 0xFFFFFF, parent.colour.rgb() & 0xFFFFFF);
  }

  void disabledListDrawsBlackTextWithAWhiteShadow() {
    SolidParent parent;
    parent.resize(300, 400);
    SkinnedList list(&parent);
    list.setGeometry(10, 10, 120, 200);
    list.SetMode(SkinnedList::kModeProfiles);
    // Normal text red, shadow green: neither is black or white.
    list.SetFontAndColours(SkinFace::Arial, 16, 0x0000FF, 0x00FFFF, true, 2, 0x00FF00);
    list.AddString(QStringLiteral("MMMM"));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const QRect row(0, 0, 120, list.ItemHeight() + 2);

    QImage shot = Shot(list);
    QVERIFY(Count(shot, row, qRgb(0xFF, 0, 0)) > 0);
    QVERIFY(Count(shot, row, qRgb(0, 0xFF, 0)) > 0);
    list.setEnabled(false);
    shot = Shot(list);
    QCOMPARE(Count(shot, row, qRgb(0xFF, 0, 0)), 0);
    QCOMPARE(Count(shot, row, qRgb(0, 0xFF, 0)), 0);
    QVERIFY(Count(shot, row, qRgb(0, 0, 0)) > 0);
    QVERIFY(Count(shot, row, qRgb(0xFF, 0xFF, 0xFF)) > 0);
  }

  void onlyTheUserChangingTheSelectionIsReported() {
    SkinnedList list;
    list.resize(120, 200);
    for (const char* name : {"one", "two", "three"}) list.AddString(QString::fromLatin1(name));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy changes(&list, &SkinnedList::selChange);

    list.SetCurSel(1);
    QCOMPARE(list.CurSel(), 1);
    QCOMPARE(changes.count(), 0);

    const int h = list.ItemHeight();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, 2 * h + h / 2));
    QCOMPARE(list.CurSel(), 2);
    QCOMPARE(changes.count(), 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, 2 * h + h / 2));
    QCOMPARE(changes.count(), 1);  // the same row again: no change
    QTest::keyClick(list.viewport(), Qt::Key_Up);
    QCOMPARE(list.CurSel(), 1);
    QCOMPARE(changes.count(), 2);

    list.SetCurSel(-1);
    QCOMPARE(list.CurSel(), -1);
    QCOMPARE(changes.count(), 2);
  }

  void anEditWritesNoDebugLines() {
    static QStringList debugLines;
    debugLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& text) {
          if (type == QtDebugMsg) debugLines << text;
        });
    SkinnedList list;
    list.resize(120, 200);
    list.AddString(QStringLiteral("one"));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const int h = list.ItemHeight();
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, h / 2));
    QVERIFY(list.findChild<QLineEdit*>() != nullptr);  // the edit is open
    list.EndEdit(false);
    qInstallMessageHandler(previous);
    QCOMPARE(debugLines, QStringList());
  }
};

QTEST_MAIN(ListBoxTest)
#include "macro_skinned_list.moc"
