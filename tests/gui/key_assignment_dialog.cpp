// The key assignment dialog driven as a user drives it: opening from each kind of record, the
// tabs and their effect on the key's record, key capture, the save rule of each page, the
// advanced page's rows and choosers, and the keys that never close it.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QScrollBar>
#include <QListWidget>
#include <QTest>

#include "core/keymap/function_catalogue.h"
#include "core/macro/macro_library.h"
#include "screens/key_assignment/key_assignment_layout.h"
#include "gui/qt/keymap/function_tree.h"
#include "key_assignment_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;
using namespace velmora::screens;

namespace {
constexpr std::size_t kKeyE = 44;      // default vk 69
constexpr std::uint8_t kVkLCtrl = 162;
constexpr std::uint8_t kVkC = 67;
constexpr std::uint8_t kVkV = 86;
constexpr std::uint8_t kVkX = 88;

// kind() gives access to the stored byte itself, so the assignment changes the record in the
// table.
void SetKind(KeyActionRecord& record, ActionKind kind) { record.kind() = static_cast<std::uint8_t>(kind); }
}  // namespace

// Each test function builds its own fixture, so hook state, messages and records do not leak from
// one test to another.
class KeyMapDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // The key's record is left as the fixture made it, with nothing assigned. The dialog must show
  // the key page with an empty box, and saving without a key press means no function with the key
  // enabled.
  void untouchedKeyOpensOnTheKeyPageAndSavesNoFunction() {
    KeyMapFixture f;
    f.Open(kKeyE);
    QCOMPARE(f.dialog->Page(), int(kPageKeys));
    QVERIFY(f.dialog->SingleKeyBox()->isVisible());
    QVERIFY(f.dialog->SingleKeyBox()->text().isEmpty());
    QVERIFY(!f.dialog->Tree()->isVisible());
    QCOMPARE(f.dialog->size(), QSize(325, 280));
    f.ClickSave();
    QVERIFY(f.ClosedWithOk());
    QCOMPARE(f.Request().choice, AssignmentChoice::NoFunction);
    QCOMPARE(f.Request().count, std::uint8_t(0));
    QVERIFY(f.Request().enabled);
  }

  void functionRecordSelectsItsItem_data() {
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("group");
    QTest::newRow("静音 inside 多媒体") << QStringLiteral("静音") << QStringLiteral("多媒体");
    QTest::newRow("搜索 at the top level") << QStringLiteral("搜索") << QString();
    QTest::newRow("复制 inside 快捷键") << QStringLiteral("复制") << QStringLiteral("快捷键");
  }
  void functionRecordSelectsItsItem() {
    QFETCH(QString, function);
    QFETCH(QString, group);
    KeyMapFixture f;
    const CatalogueFunction* entry = FindFunctionByName(function.toStdU16String());
    QVERIFY(entry);
    KeyActionRecord& record = f.Record(kKeyE);
    SetKind(record, ActionKind::BasicFunction);
    // The payload of a basic function is the catalogue entry itself. The dialog has to find the
    // tree item again from these bytes, as the record holds no name.
    std::ranges::copy(entry->entry, record.payload().begin());
    f.Open(kKeyE);
    QCOMPARE(f.dialog->Page(), int(kPageFunction));
    QVERIFY(f.dialog->Tree()->isVisible());
    QTreeWidgetItem* selected = f.dialog->Tree()->currentItem();
    QVERIFY(selected && selected->isSelected());
    QCOMPARE(selected->text(0), function);
    QCOMPARE(selected->parent() ? selected->parent()->text(0) : QString(), group);
    if (selected->parent()) QVERIFY(selected->parent()->isExpanded());
    // The other groups stay folded.
    int expanded = 0;
    // Counts the open groups. A function inside a group opens just that one; a function at the top
    // level leaves the count at 0.
    for (int i = 0; i < f.dialog->Tree()->topLevelItemCount(); ++i)
      expanded += f.dialog->Tree()->topLevelItem(i)->isExpanded() ? 1 : 0;
    QCOMPARE(expanded, group.isEmpty() ? 0 : 1);

    // Saving without touching the tree must give back the function that was loaded, so opening and
    // saving a key does not change it.
    f.ClickSave();
    QVERIFY(f.ClosedWithOk());
    QCOMPARE(f.Request().choice, AssignmentChoice::BasicFunction);
    QCOMPARE(QString::fromStdU16String(f.Request().functionName), function);
  }

  void treeIsFilledInCatalogueOrder() {
    KeyMapFixture f;
    f.Open(kKeyE);
    const FunctionTree* tree = f.dialog->Tree();
    const QStringList top = {"搜索", "运行", "多媒体", "快捷键", "Windows", "我的电脑", "任务管理器", "浏览器-主页", "关闭窗口"};
    QCOMPARE(tree->topLevelItemCount(), int(top.size()));
    int functions = 0;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      QCOMPARE(tree->topLevelItem(i)->text(0), top[i]);
      // A top-level item without children is itself a function and counts as 1; a group counts as
      // its children. The total must equal the catalogue, so a function that is left out or added
      // twice shows up here.
      functions += std::max(1, tree->topLevelItem(i)->childCount());
    }
    QCOMPARE(functions, int(kCatalogueSize));
  }

  void savingAGroupOrNothingAsksForAnItem() {
    KeyMapFixture f;
    f.Open(kKeyE);
    f.ClickTab(kPageFunction);
    QCOMPARE(f.dialog->Page(), int(kPageFunction));
    f.ClickSave();  // nothing selected
    QVERIFY(!f.Closed());
    // A group is only a heading and cannot be assigned. Saving it gives the same message as saving
    // with nothing selected, and the dialog stays open.
    f.dialog->Tree()->setCurrentItem(f.dialog->Tree()->topLevelItem(3));  // 快捷键
    f.ClickSave();
    QVERIFY(!f.Closed());
    QCOMPARE(f.messages, (std::vector<QString>{QStringLiteral("请选择子项"), QStringLiteral("请选择子项")}));
    f.dialog->Tree()->setCurrentItem(f.dialog->Tree()->topLevelItem(3)->child(2));
    f.ClickSave();
    QVERIFY(f.ClosedWithOk());
    QCOMPARE(QString::fromStdU16String(f.Request().functionName), QStringLiteral("复制"));
  }

  void singleKeyRecordIsShownAndKeptUntilAKeyIsPressed() {
    KeyMapFixture f;
    KeyActionRecord& record = f.Record(kKeyE);
    // The kind is left at its initial value: a key code with a count of 1 is enough for the dialog
    // to take the record as a single key.
    record.payload()[0] = kVkX;
    record.count() = 1;
    f.Open(kKeyE);
    QCOMPARE(f.dialog->SingleKeyBox()->text(), QStringLiteral("X "));
    // The box's first focus keeps what was loaded.
    QVERIFY(f.dialog->SingleKeyBox()->hasFocus());
    QCOMPARE(f.Request().capturedKeys[0], kVkX);
    // A single-key box holds one key, so the next report replaces X with V instead of adding to
    // it.
    f.hook.Click(kVkV);
    QCOMPARE(f.dialog->SingleKeyBox()->text(), QStringLiteral("V "));
    f.ClickSave();
    QCOMPARE(f.Request().choice, AssignmentChoice::SingleKey);
    QCOMPARE(f.Request().count, std::uint8_t(1));
    QCOMPARE(f.Request().capturedKeys[0], kVkV);
  }

  void fourthKeyStartsANewCombination() {
    KeyMapFixture f;
    f.Open(kKeyE);
    f.FocusBox(f.dialog->CombinationBox());
    QCOMPARE(f.Request().choice, AssignmentChoice::Combination);
    // Three keys are the most a combination holds. The fourth does not push out the oldest but
    // clears the box and becomes the first key of a new one.
    for (const std::uint8_t vk : {kVkLCtrl, kVkC, kVkV}) f.hook.Click(vk);
    QCOMPARE(f.dialog->CombinationBox()->text(), QStringLiteral("LCtrl + C + V "));
    f.hook.Click(kVkX);
    QCOMPARE(f.dialog->CombinationBox()->text(), QStringLiteral("X "));
    f.ClickSave();
    QVERIFY(f.ClosedWithOk());
    QCOMPARE(f.Request().count, std::uint8_t(1));
    QCOMPARE(f.Request().capturedKeys[0], kVkX);
    // The second slot must be zeroed as well, or the C of the earlier combination would stay
    // behind X in the request.
    QCOMPARE(f.Request().capturedKeys[1], std::uint8_t(0));
  }

  void storedCombinationTakesOneMoreKey() {
    KeyMapFixture f;
    KeyActionRecord& record = f.Record(kKeyE);
    SetKind(record, ActionKind::Combination);
    // Two stored keys leave room for one more. The first focus on opening keeps them, so the next
    // report is appended and the count goes from 2 to 3.
    record.payload()[0] = kVkLCtrl;
    record.payload()[1] = kVkC;
    record.count() = 2;
    f.Open(kKeyE);
    QCOMPARE(f.dialog->CombinationBox()->text(), QStringLiteral("LCtrl + C "));
    QVERIFY(f.dialog->CombinationBox()->hasFocus());
    f.hook.Click(kVkV);
    QCOMPARE(f.dialog->CombinationBox()->text(), QStringLiteral("LCtrl + C + V "));
    f.ClickSave();
    QCOMPARE(f.Request().choice, AssignmentChoice::Combination);
    QCOMPARE(f.Request().count, std::uint8_t(3));
  }

  void focusOfABoxChoosesItsModeAndEmptiesTheOther() {
    KeyMapFixture f;
    f.Open(kKeyE);
    f.hook.Click(kVkC);
    QCOMPARE(f.dialog->SingleKeyBox()->text(), QStringLiteral("C "));
    // Moving the focus to the other box by hand changes the mode and drops the captured keys, both
    // in the text and in the request. The two boxes share one set of captured keys, so leftovers
    // would be saved under the wrong mode.
    f.FocusBox(f.dialog->CombinationBox());
    QVERIFY(f.dialog->SingleKeyBox()->text().isEmpty());
    QCOMPARE(f.Request().count, std::uint8_t(0));
    f.hook.Click(kVkLCtrl);
    f.FocusBox(f.dialog->SingleKeyBox());
    QVERIFY(f.dialog->CombinationBox()->text().isEmpty());
    QCOMPARE(f.Request().choice, AssignmentChoice::SingleKey);
    QCOMPARE(f.Request().capturedKeys[0], std::uint8_t(0));
  }

  void withTheHookTypedKeysNeverReachTheBoxes() {
    KeyMapFixture f;
    f.Open(kKeyE);
    QVERIFY(f.dialog->HookInstalled());
    QCOMPARE(f.hook.Owner(), static_cast<QWidget*>(f.dialog.get()));
    QCOMPARE(f.hook.Mode(), 0);
    // These key events go to the box through Qt and not through the hook. With the hook installed
    // they must leave no text, and Escape and Return must not close the dialog, because they are
    // keys a user may want to assign.
    QTest::keyClicks(f.dialog->SingleKeyBox(), "abc");
    QTest::keyClick(f.dialog->SingleKeyBox(), Qt::Key_Escape);
    QTest::keyClick(f.dialog->SingleKeyBox(), Qt::Key_Return);
    QVERIFY(f.dialog->SingleKeyBox()->text().isEmpty());
    QVERIFY(!f.Closed());
    f.ClickCancel();
    QVERIFY(f.Closed());
    // Closing has to remove the hook; left installed, it would go on reporting keys to a dialog
    // that is no longer open.
    QVERIFY(!f.hook.Installed());
    QVERIFY(!f.dialog->HookInstalled());
  }

  void withoutTheHookNothingIsCapturedAndEnterDoesNotClose() {
    KeyMapFixture f;
    f.WithoutHook();
    f.Open(kKeyE);
    QVERIFY(!f.dialog->HookInstalled());
    f.dialog->OnHookedKey(kVkC);  // a stray report: nothing is captured without the hook
    QVERIFY(f.dialog->SingleKeyBox()->text().isEmpty());
    // The boxes show captured keys only: typed text would show what "保存" does not store.
    QTest::keyClicks(f.dialog->SingleKeyBox(), "ab");
    QVERIFY(f.dialog->SingleKeyBox()->text().isEmpty());
    // A plain QDialog closes on Escape and may press its default button on Return. Both are held
    // back here even when no hook is there to take the keys.
    QTest::keyClick(f.dialog->SingleKeyBox(), Qt::Key_Return);
    QTest::keyClick(f.dialog->SingleKeyBox(), Qt::Key_Escape);
    QVERIFY(!f.Closed());
    QCOMPARE(f.Request().capturedKeys[0], std::uint8_t(0));
  }

  void captureBoxesAreDisplaysNotTextFields() {
    KeyMapFixture f;
    f.WithoutHook();  // so that Ctrl+V reaches the box
    KeyActionRecord& record = f.Record(kKeyE);
    record.payload()[0] = 'B';
    record.count() = 1;
    // The second round opens the dialog again after a cancel and must show the same text, so
    // nothing from the first round may remain.
    for (int opening = 0; opening < 2; ++opening) {
      f.Open(kKeyE);
      QLineEdit* box = f.dialog->SingleKeyBox();
      const QString shown = box->text();
      QCOMPARE(shown, QString::fromStdU16String(f.ctx.keyNames.Name('B')));
      QVERIFY2(!box->hasSelectedText(), qPrintable(box->selectedText()));  // shown as it will be saved
      for (QLineEdit* capture : {box, f.dialog->CombinationBox()}) {
        // Neither the right button nor the menu key opens an edit menu.
        for (const auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
          QContextMenuEvent menu(reason, QPoint(5, 5), capture->mapToGlobal(QPoint(5, 5)));
          QCoreApplication::sendEvent(capture, &menu);
          // A menu could open only once events are processed, so they are run before the check for
          // a popup.
          QCoreApplication::processEvents();
          QCOMPARE(QApplication::activePopupWidget(), nullptr);
        }
      }
      // Nothing is pasted into a box.
      QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      // On X11 the middle button pastes the selection into an ordinary line edit, which makes it a
      // second way in besides Ctrl+V.
      QTest::mouseClick(box, Qt::MiddleButton);
      QCOMPARE(box->text(), shown);
      f.ClickCancel();
      QVERIFY(f.Closed());
    }
  }

  void scrollBarsAreDark() {
    KeyMapFixture f;
    f.Open(kKeyE);
    for (QAbstractScrollArea* area : {static_cast<QAbstractScrollArea*>(f.dialog->MacroList()),
                                      static_cast<QAbstractScrollArea*>(f.dialog->Tree())}) {
      // A bar of the same style, away from the view that sets the range.
      QScrollBar bar(Qt::Vertical);
      // The dark look is read from the view's own bar. At value 0 with a page of 10 in a range of
      // 100 the handle is short and sits at the top, so y = 140 of 150 is bare groove.
      bar.setStyleSheet(area->verticalScrollBar()->styleSheet());
      bar.setRange(0, 100);
      bar.setPageStep(10);
      bar.resize(16, 150);
      const QImage picture = bar.grab().toImage();
      // The groove below the handle.
      QCOMPARE(QColor(picture.pixel(8, 140)), QColor(0x16, 0x16, 0x16));
    }
  }

  void macroPage() {
    KeyMapFixture f;
    f.ctx.macros.Record(0).SetName(u"one");
    f.ctx.macros.Record(1).SetName(u"two");
    KeyActionRecord& record = f.Record(kKeyE);
    SetKind(record, ActionKind::Macro);
    record.payload()[0] = 4;
    record.payload()[1] = 1;
    record.payload()[2] = 1;
    f.Open(kKeyE);
    QCOMPARE(f.dialog->Page(), int(kPageMacro));
    // The list shows the two macros that were given names, and the stored one is selected when the
    // page opens.
    QCOMPARE(f.dialog->MacroList()->count(), 2);
    QCOMPARE(f.dialog->MacroList()->currentRow(), 1);
    f.ClickDisableBox();
    f.ClickSave();
    QCOMPARE(f.Request().choice, AssignmentChoice::Macro);
    QCOMPARE(f.Request().macroIndex, 1);
    // With a macro chosen the tick in the disable box is honoured, unlike the save without a macro
    // further down.
    QVERIFY(!f.Request().enabled);
  }

  void aMacroBeyondTheThirtySecondIsRefusedAndTheDialogStays() {
    // A library written elsewhere may list more macros than the keyboard has slots.
    KeyMapFixture f;
    // Each name gets one more x than the one before, so the 33 names differ.
    for (std::size_t i = 0; i < 33; ++i) f.ctx.macros.Record(i).SetName(u"m" + std::u16string(i + 1, u'x'));
    f.Open(kKeyE);
    f.ClickTab(kPageMacro);
    QCOMPARE(f.dialog->MacroList()->count(), 33);
    f.dialog->MacroList()->setCurrentRow(32);
    f.ClickSave();
    QVERIFY(!f.Closed());
    QCOMPARE(f.messages.size(), std::size_t(1));
    QVERIFY2(f.messages[0].contains(QStringLiteral("前 32 个宏指令")), qPrintable(f.messages[0]));
    // Rows count from 0: row 32 is the 33rd macro and is refused, row 31 is the 32nd and the last
    // that can be saved.
    f.dialog->MacroList()->setCurrentRow(31);
    f.ClickSave();
    QVERIFY(f.ClosedWithOk());
    QCOMPARE(f.Request().macroIndex, 31);
  }

  void macroPageWithoutAMacroForcesTheKeyEnabled() {
    KeyMapFixture f;
    f.ctx.macros.Record(0).SetName(u"one");
    f.Open(kKeyE);
    f.ClickTab(kPageMacro);
    QVERIFY(f.dialog->MacroList()->isVisible());
    // The box is ticked and yet the request says enabled. With no macro selected the save falls
    // back to no function, and that choice overrides the tick.
    f.ClickDisableBox();
    QVERIFY(f.dialog->KeyDisabled());
    f.ClickSave();
    QVERIFY(f.ClosedWithOk());
    QCOMPARE(f.Request().choice, AssignmentChoice::NoFunction);
    QCOMPARE(f.Request().macroIndex, -1);
    QVERIFY(f.Request().enabled);
  }

  void disabledKeyOpensTicked() {
    KeyMapFixture f;
    SetKeyEnabled(f.ctx.config.image, kKeyE, false);
    f.Open(kKeyE);
    QVERIFY(f.dialog->KeyDisabled());
    f.ClickDisableBox();
    QVERIFY(!f.dialog->KeyDisabled());
    // Capturing a key makes this a real assignment, so the enabled flag checked below reflects the
    // box that was just unticked and not the fallback for a key without a function.
    f.hook.Click(kVkC);
    f.ClickSave();
    QVERIFY(f.Request().enabled);
  }

  void advancedTabAloneSavesNoFunction() {
    KeyMapFixture f;
    f.Open(kKeyE);
    f.ClickTab(kPageAdvanced);
    QCOMPARE(f.dialog->Page(), int(kPageAdvanced));
    // Showing the advanced page picks no action by itself; a row has to be chosen first.
    QCOMPARE(f.Request().choice, AssignmentChoice::NoFunction);
    // The key's record stays as it was until the main window applies a choice.
    QCOMPARE(f.Record(kKeyE).kind(), std::uint8_t(0));
    f.ClickSave();
    QVERIFY(f.ClosedWithOk());
    QCOMPARE(f.Request().choice, AssignmentChoice::NoFunction);
  }

  void hostActionRecordOpensItsRow() {
    KeyMapFixture f;
    KeyActionRecord& record = f.Record(kKeyE);
    SetKind(record, ActionKind::StartProgram);
    record.setPath(u"/opt/tools/run");
    f.Open(kKeyE);
    QCOMPARE(f.dialog->Page(), int(kPageAdvanced));
    QCOMPARE(f.dialog->ChosenRow(), std::optional<int>(1));
    QCOMPARE(QString::fromStdU16String(f.Request().path), QStringLiteral("/opt/tools/run"));
    // Ticking another row without browsing keeps the choice and empties the path.
    f.ClickAdvanced(2, 0);
    QCOMPARE(f.dialog->TickedRow(), std::optional<int>(2));
    QCOMPARE(f.dialog->ChosenRow(), std::optional<int>(2));
    f.ClickSave();
    QVERIFY(f.ClosedWithOk());
    // The choice still comes from the loaded record although row 2 is now ticked, and the path is
    // gone. The tick and the choice are separate state, so code that reads one must not assume the
    // other.
    QCOMPARE(f.Request().choice, AssignmentChoice::StartProgram);
    QVERIFY(f.Request().path.empty());
  }

  void browsingChoosesARow() {
    KeyMapFixture f;
    f.Open(kKeyE);
    f.ClickTab(kPageAdvanced);
    // Cancelled: the sound row stays ticked, nothing is chosen.
    f.browser.answers = {{}, {BrowseResult::Outcome::Chosen, QStringLiteral("/home/u/notes.txt")}};
    f.ClickAdvanced(0, 3);
    QCOMPARE(f.dialog->TickedRow(), std::optional<int>(0));
    // Ticked and chosen rows differ after a cancelled browse: the tick shows which row was
    // clicked, while a choice needs a path from the chooser.
    QCOMPARE(f.dialog->ChosenRow(), std::nullopt);
    f.ClickAdvanced(2, 3);
    // The chooser was asked once for each click in the browse column, with the row passed along so
    // that it can offer the right kind of file.
    QCOMPARE(f.browser.rows, (std::vector<int>{0, 2}));
    QCOMPARE(f.dialog->ChosenRow(), std::optional<int>(2));
    QCOMPARE(f.Request().choice, AssignmentChoice::OpenFile);
    f.ClickSave();
    QVERIFY(f.ClosedWithOk());
    QCOMPARE(f.Request().choice, AssignmentChoice::OpenFile);
    QCOMPARE(QString::fromStdU16String(f.Request().path), QStringLiteral("/home/u/notes.txt"));
  }

  void browsedPathTooLongOrNotAFolderIsRefused() {
    KeyMapFixture f;
    f.Open(kKeyE);
    f.ClickTab(kPageAdvanced);
    // The slash and 254 letters make 255 characters, the longest path accepted; one more letter
    // makes 256 and is refused.
    const QString fits = QStringLiteral("/") + QString(254, QChar(u'a'));
    const QString tooLong = QStringLiteral("/") + QString(255, QChar(u'a'));
    // The scripted answers are used in order, one for each click below: too long, not a folder,
    // then a path that fits.
    f.browser.answers = {{BrowseResult::Outcome::Chosen, tooLong},
                         {BrowseResult::Outcome::NotAFolder, {}},
                         {BrowseResult::Outcome::Chosen, fits}};
    f.ClickAdvanced(3, 3);
    QCOMPARE(f.dialog->ChosenRow(), std::nullopt);
    QCOMPARE(f.messages.size(), std::size_t(1));
    f.ClickAdvanced(3, 3);
    QCOMPARE(f.dialog->ChosenRow(), std::nullopt);
    QCOMPARE(f.messages.back(), QStringLiteral("请选择文件夹\n"));
    // Neither refusal may leave a path behind, or a later save could store what the user was told
    // is not allowed.
    QVERIFY(f.Request().path.empty());
    f.ClickAdvanced(3, 3);
    QCOMPARE(f.dialog->ChosenRow(), std::optional<int>(3));
    QCOMPARE(f.Request().choice, AssignmentChoice::OpenFolder);
    QCOMPARE(f.Request().path.size(), std::size_t(255));
  }

  void browsedPathWithALineBreakIsRefused() {
    // The same rule as velmora-cli assign: a line break would split every listing of the keys.
    KeyMapFixture f;
    f.Open(kKeyE);
    f.ClickTab(kPageAdvanced);
    // The break sits in the middle of the name, so trimming the ends would not remove it; the path
    // must be refused with a message and nothing chosen.
    f.browser.answers = {{BrowseResult::Outcome::Chosen, QStringLiteral("/home/u/two\nlines.txt")}};
    f.ClickAdvanced(2, 3);
    QCOMPARE(f.dialog->ChosenRow(), std::nullopt);
    QCOMPARE(f.messages.size(), std::size_t(1));
    QVERIFY2(f.messages.back().contains(QStringLiteral("控制字符")), qPrintable(f.messages.back()));
    QVERIFY(f.Request().path.empty());
  }

  void startProgramAcceptsOnlyPrograms() {
    KeyMapFixture f;
    const QString folder = f.dir.path();
    const QString notes = folder + QStringLiteral("/notes");
    const QString tool = folder + QStringLiteral("/tool");
    // Both files get the same content, so the execute bit set on one of them is the only thing
    // that tells them apart.
    for (const QString& name : {notes, tool}) {
      QFile file(name);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("#!/bin/sh\n");
    }
    QVERIFY(QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    f.Open(kKeyE);
    f.ClickTab(kPageAdvanced);
    // A file without the execute bit, as typed into the chooser's name box, then a program.
    f.browser.answers = {{BrowseResult::Outcome::Chosen, notes}, {BrowseResult::Outcome::Chosen, tool}};
    f.ClickAdvanced(1, 3);
    QCOMPARE(f.dialog->ChosenRow(), std::nullopt);
    QCOMPARE(f.messages.size(), std::size_t(1));
    QVERIFY2(f.messages.back().contains(QStringLiteral("不是程序")), qPrintable(f.messages.back()));
    QVERIFY(f.Request().path.empty());
    f.ClickAdvanced(1, 3);
    QCOMPARE(f.dialog->ChosenRow(), std::optional<int>(1));
    QCOMPARE(f.Request().choice, AssignmentChoice::StartProgram);
    QCOMPARE(QString::fromStdU16String(f.Request().path), tool);
    // Still the one message from the refused file: accepting the program adds none.
    QCOMPARE(f.messages.size(), std::size_t(1));
  }

  void tabSwitchesLeaveTheRecordAsItWas() {
    // A read of the keyboard while the dialog is open writes keymap.bin from the table: nothing
    // the dialog has begun may be in it, and cancel leaves the key as it was.
    KeyMapFixture f;
    // A reference into the table, so any write by the dialog would be seen through it; the copy
    // taken below is what it is compared with.
    KeyActionRecord& record = f.Record(kKeyE);
    SetKind(record, ActionKind::PlaySound);
    record.setPath(u"/music/song.mp3");
    const KeyActionRecord before = record;
    f.Open(kKeyE);
    f.ClickTab(kPageKeys);
    QVERIFY(record == before);
    // The tab changes the choice in the request while the record keeps its sound. Going back and
    // forth between the pages afterwards must not alter it either.
    QCOMPARE(f.Request().choice, AssignmentChoice::SingleKey);
    f.ClickTab(kPageAdvanced);
    f.ClickTab(kPageKeys);
    f.ClickTab(kPageAdvanced);
    QVERIFY(record == before);
    f.ClickCancel();
    QVERIFY(f.Closed());
    QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
    QVERIFY(record == before);

    // The close button too.
    f.Open(kKeyE);
    f.ClickTab(kPageKeys);
    // A click at the place of the close button in the dialog's own corner; it has to leave the
    // record alone just as cancel does.
    f.Click(310, 10);
    QVERIFY(f.Closed());
    QVERIFY(record == before);
  }

  void restoreDefaultClosesWithOk() {
    KeyMapFixture f;
    f.Open(kKeyE);
    // Clicks the restore button by its place in the dialog. It closes at once with OK and needs no
    // save, and the caller learns of it through RestoresDefault() on the request.
    f.Click(176, 257);
    QVERIFY(f.ClosedWithOk());
    QVERIFY(f.Request().RestoresDefault());
  }
};

QTEST_MAIN(KeyMapDialogTest)
#include "key_assignment_dialog.moc"
