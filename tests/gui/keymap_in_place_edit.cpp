// The in-place edit box: Enter keeps, Escape discards, leaving keeps; none of them closes the
// dialog the box sits in.
#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "gui/qt/keymap/in_place_edit.h"

using velmora::gui::InPlaceEdit;

class EditHelperTest : public QObject {
  Q_OBJECT
 private slots:
  // The second value stands for the later focus loss, which keeps the text even after Escape:
  // {false, true}.
  void endsByKeyThenByFocusLoss_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<bool>>("notifications");
    QTest::newRow("Enter") << int(Qt::Key_Return) << QList<bool>{true, true};
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << QList<bool>{true, true};
    QTest::newRow("Escape") << int(Qt::Key_Escape) << QList<bool>{false, true};
  }
  void endsByKeyThenByFocusLoss() {
    QFETCH(int, key);
    QFETCH(QList<bool>, notifications);
    QDialog dialog;
    dialog.resize(300, 100);
    auto* elsewhere = new QLineEdit(&dialog);
    elsewhere->setGeometry(0, 60, 100, 20);
    auto* edit = new InPlaceEdit(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    edit->Start(QRect(10, 10, 120, 18), "宏指令_003", dialog.font());
    QVERIFY(edit->hasFocus());
    // The box is 2 pixels taller than the given rectangle on both sides: top 10 - 2 = 8, height 18
    // + 4 = 22.
    QCOMPARE(edit->geometry(), QRect(10, 8, 120, 22));
    QCOMPARE(edit->selectedText(), QString("宏指令_003"));

    QList<bool> got;
    connect(edit, &InPlaceEdit::editHelperDone, [&got](bool keep) { got << keep; });
    QTest::keyClicks(edit, "new");
    QTest::keyClick(edit, Qt::Key(key));
    // Only the first expected value may have arrived by now; the key must notify exactly once.
    QCOMPARE(got, notifications.mid(0, 1));
    QVERIFY(dialog.isVisible());
    // Rejected is also a dialog's initial result, so this shows that Enter did not accept it; the
    // visibility check above covers Escape.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    elsewhere->setFocus();
    // Moving the focus delivers the focus-out event at once, so no waiting is needed here.
    QCOMPARE(got, notifications);
    QCOMPARE(edit->text(), QString("new"));
  }

  void digitsOnlyForDelays() {
    InPlaceEdit edit;
    edit.SetDigitsOnly(true);
    edit.show();
    QTest::keyClicks(&edit, "1a2 -3.");
    QCOMPARE(edit.text(), QString("123"));
    // Lifting the restriction leaves the existing text alone, and letters are appended to it.
    edit.SetDigitsOnly(false);
    QTest::keyClicks(&edit, "ms");
    QCOMPARE(edit.text(), QString("123ms"));
  }
};

QTEST_MAIN(EditHelperTest)
#include "keymap_in_place_edit.moc"
