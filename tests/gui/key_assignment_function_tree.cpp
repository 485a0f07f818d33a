// The function tree draws itself: a solid ground, a band behind the selected item only while the
// tree has the focus (or always, when asked), glyphs before groups, and a press on a glyph folds
// or unfolds its group.
#include <QApplication>
#include <QTest>

#include "gui/qt/keymap/function_tree.h"

using namespace velmora::gui;

namespace {
const QRgb kGround = qRgb(0x1E, 0x1E, 0x1E);
const QRgb kBand = qRgb(0x66, 0x2E, 0x2F);  // colour reference 0x2F2E66

QRgb PixelAt(FunctionTree& tree, QPoint point) { return tree.viewport()->grab().toImage().pixel(point); }
}  // namespace

class FunctionTreeTest : public QObject {
  Q_OBJECT

 private slots:
  void emptyTreeShowsOnlyItsGround() {
    FunctionTree tree;
    tree.PrepareBitmaps();
    tree.SetBackgroundMode(FunctionTree::kSolidBackground);
    tree.resize(120, 80);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    const QImage picture = tree.viewport()->grab().toImage();
    for (int y = 0; y < picture.height(); y += 7)
      for (int x = 0; x < picture.width(); x += 7) QCOMPARE(picture.pixel(x, y), kGround);
  }

  void selectedItemHasItsBandOnlyWithTheFocus() {
    QWidget window;
    auto* tree = new FunctionTree(&window);
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    tree->SetBackgroundMode(FunctionTree::kSolidBackground);
    tree->setGeometry(0, 0, 150, 100);
    other->setGeometry(0, 100, 10, 10);
    auto* first = new QTreeWidgetItem(tree, QStringList("one"));
    new QTreeWidgetItem(tree, QStringList("two"));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    tree->setCurrentItem(first);
    tree->setFocus();
    QTRY_VERIFY(tree->hasFocus());
    const QPoint left(1, tree->visualItemRect(first).center().y());
    QCOMPARE(PixelAt(*tree, left), kBand);

    other->setFocus();
    QTRY_VERIFY(!tree->hasFocus());
    QCOMPARE(PixelAt(*tree, left), kGround);
    tree->SetShowSelectionAlways(true);
    QCOMPARE(PixelAt(*tree, left), kBand);
  }

  void glyphFoldsItsGroup() {
    FunctionTree tree;
    tree.PrepareBitmaps();
    tree.resize(200, 120);
    auto* group = new QTreeWidgetItem(&tree, QStringList("group"));
    new QTreeWidgetItem(group, QStringList("child"));
    auto* leaf = new QTreeWidgetItem(&tree, QStringList("leaf"));
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    const QRect text = tree.visualItemRect(group);
    // The glyph lies 2 pixels left of the text, which starts 7 pixels right of its standard place.
    const QPoint glyph(text.left() + 7 - 2 - 4, text.top() + 8);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, glyph);
    QVERIFY(group->isExpanded());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, glyph);
    QVERIFY(!group->isExpanded());
    // A leaf has no glyph: the same place of its row selects it.
    const QRect leafText = tree.visualItemRect(leaf);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(leafText.left() + 7 - 2 - 4, leafText.top() + 8));
    QVERIFY(leaf->isSelected());
  }
};

QTEST_MAIN(FunctionTreeTest)
#include "key_assignment_function_tree.moc"
