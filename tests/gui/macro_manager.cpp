// The macro manager's Qt wiring, driven as a user drives it: clicks on its skin buttons and lists,
// the in-place edit box, the step list's context menu as it is shown, the loop box's own input
// rules, the program's key hook and the dialog's end; and the main window's macro manager button
// with OK and Cancel against the files on disk. The manager's rules themselves are checked without
// Qt in tests/screens/macro_manager_screen_test.cpp.
#include <filesystem>
#include <fstream>
#include <system_error>

#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "core/keymap/assignment.h"
#include "core/macro/macro_list.h"
#include "core/model/key_tables.h"
#include "core/model/data_files.h"
#include "gui/qt/app/app_context.h"
#include "screens/macro_manager/macro_manager_layout.h"
#include "gui/qt/macro/macro_manager_dialog.h"
#include "gui/qt/keymap/fake_key_hook.h"
#include "gui/qt/macro/skinned_list.h"
#include "held_folder_lock.h"
#include "main_window_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::screens::MacroButton;
using velmora::screens::StepCommand;
using namespace std::chrono_literals;

namespace {

// The same key has two codes in these tests: 0x41 in a macro's host steps and 0x04 in its device
// steps.
constexpr int kVkA = 0x41;
constexpr std::size_t kMacroKey = 63, kOtherMacroKey = 54;

QString Q(const char16_t* text) { return QString::fromUtf16(text); }

// The first count bytes, for comparing the start of a longer buffer. The count is not checked
// against the span, so it must not exceed its size.
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> bytes, std::size_t count) {
  return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count)};
}

QStringList Rows(const SkinnedList* list) {
  QStringList rows;
  for (int i = 0; i < list->GetCount(); ++i) rows << list->GetText(i);
  return rows;
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<char> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Presses one of the macro manager's skin buttons.
void ClickSkinButton(MacroManagerDialog& dlg, MacroButton button) {
  // The areas are in the dialog's own coordinates; 5 pixels in from the top left corner is enough
  // to hit the button.
  const velmora::screens::MacroButtonArea& b = velmora::screens::AreaOf(button);
  QTest::mouseClick(&dlg, Qt::LeftButton, {}, QPoint(b.left + 5, b.top + 5));
}

// The macro manager as the main window opens it, with a hook that always installs.
void OpenFromMainWindow(MacroManagerDialog& dlg, testing::MainWindowFixture& w) {
  dlg.SetHook({[](QWidget*) { return true; }, [] {}});
  // The window runs this very dialog when its button is pressed, so the test keeps access to it.
  // It is captured by reference and must still exist at each such click.
  w.window->SetMacroManagerDialog([&dlg] { return dlg.RunForEdit(); });
}

// Every question answered OK, every message taken.
void AnswerOk(MacroManagerDialog& dlg) {
  UserPrompts prompts;
  prompts.askOkCancel = [](const QString&, const QString&) { return true; };
  prompts.tell = [](const QString&, const QString&) {};
  dlg.SetPrompts(prompts);
}

// The dialog over a program folder of its own (the generated skin linked in), with a fake hook,
// a fake clock and prompts that answer at once.
struct Fixture {
  QTemporaryDir dir;
  AppContext ctx;
  std::unique_ptr<MacroManagerDialog> dlg;
  // What the dialog's clock reads. No test here moves it, so a press and the release after it are
  // recorded with no time between them.
  std::chrono::steady_clock::time_point now{};
  int installs = 0, removes = 0;
  bool hookWorks = true;
  bool answerOk = true;
  QStringList told;
  QStringList askedWithCancelDefault;  // the questions asked with Cancel as their default

  Fixture() {
    ctx.programFolder = std::filesystem::path(dir.path().toStdString());
    ctx.assetsFolder = ctx.programFolder;
    std::error_code ignored;
    std::filesystem::create_directory_symlink(std::filesystem::path(VELMORA_PROGRAM_DIR) / "png",
                                              ctx.programFolder / "png", ignored);
  }

  // A macro named name with the given steps, put into the program's library before opening.
  void AddMacro(const std::u16string& name, std::initializer_list<std::uint8_t> device,
                std::initializer_list<std::uint8_t> host, std::uint16_t loop = 1) {
    // Filling the record just past the last one is what appends a macro, so the index is taken
    // before the name is set.
    const std::size_t i = ctx.macros.MacroCount();
    MacroRecordRef record = ctx.macros.Record(i);
    record.SetName(name);
    record.SetLoopCount(loop);
    // Steps are pairs of bytes, the first 0x01 for a press or 0x81 for a release, the second the
    // key's code. Device and host lists describe the same steps and differ only in that code. The
    // lists are copied without a length check and must fit the buffers.
    StepBuffers steps;
    std::ranges::copy(device, steps.device.begin());
    std::ranges::copy(host, steps.host.begin());
    record.StoreSteps(steps);
  }

  // Creates the dialog, replaces its surroundings with the fixture's and only then initialises and
  // shows it, so nothing during initialisation reaches a real prompt or clock. Macros and
  // ctx.keyHook have to be set before this call.
  void Open() {
    dlg = std::make_unique<MacroManagerDialog>(ctx);
    // With a program hook in ctx the dialog is left to use that one, and the counters installs and
    // removes stay at 0.
    if (!ctx.keyHook)
      dlg->SetHook({[this](QWidget*) {
                    ++installs;
                    return hookWorks;
                  },
                  [this] { ++removes; }});
    dlg->SetClock([this] { return now; });
    UserPrompts prompts;
    // Questions go into the same list as messages, so an empty told means that the user was
    // neither asked nor told anything.
    prompts.askOkCancel = [this](const QString&, const QString& text) {
      told << text;
      return answerOk;
    };
    prompts.askOkCancelDefaultCancel = [this](const QString&, const QString& text) {
      told << text;
      askedWithCancelDefault << text;
      return answerOk;
    };
    prompts.tell = [this](const QString& caption, const QString& text) {
      // A wrong caption fails the test and leaves the lambda, so its text is not added to told.
      QCOMPARE(caption, QStringLiteral("宏管理"));
      told << text;
    };
    dlg->SetPrompts(prompts);
    dlg->OnInitDialog();
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
  }

  void ClickButton(MacroButton button) {
    const velmora::screens::MacroButtonArea& b = velmora::screens::AreaOf(button);
    QTest::mouseClick(dlg.get(), Qt::LeftButton, {}, QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
  }
  // Aims at the middle of the row, counted from the top of the viewport, so the list must not be
  // scrolled. With rows 20 pixels high, row 2 is clicked at y = 2 * 20 + 10 = 50.
  void ClickRow(SkinnedList* list, int row) {
    const int h = list->ItemHeight();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, row * h + h / 2));
  }
  // Hands the key straight to the dialog's handler, without passing through any hook.
  void Key(int vk, bool release) { dlg->OnHookedKey(vk, release); }
  void Tap(int vk) {
    Key(vk, false);
    Key(vk, true);
  }
  // Reads the dialog's working copy, not ctx.macros, so changes are visible here before OK.
  ConstMacroRecordRef Record(std::size_t i) const { return dlg->Working().Record(i); }
  // Double-clicks a row, types text over the selected text of its edit box, then Enter.
  void EditRow(SkinnedList* list, int row, const QString& text, Qt::Key end = Qt::Key_Return) {
    ClickRow(list, row);
    const int h = list->ItemHeight();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, row * h + h / 2));
    QLineEdit* box = list->EditBox();
    QVERIFY(box);
    box->selectAll();
    if (text.isEmpty()) box->del();
    else box->insert(text);
    QTest::keyClick(box, end);
    // The box must be gone whichever key ended the edit, whether the text was kept or discarded.
    QVERIFY(!list->EditBox());
  }
};

}  // namespace

// Tests with Fixture drive the dialog directly. Those with MainWindowFixture press the main
// window's button, which does not return until the dialog has ended; their steps inside the dialog
// are therefore queued beforehand with a zero timer and run once the dialog is processing events.
class MacroManagerTest : public QObject {
  Q_OBJECT

 private slots:
  void contextMenuLeftClickAfterAKeyRow() {
    Fixture f;
    f.AddMacro(u"宏指令_001", {0x01, 0x04, 0x81, 0x04}, {0x01, 0x41, 0x81, 0x41});
    f.Open();
    f.ClickRow(f.dlg->StepList(), 0);
    QCOMPARE(f.dlg->StepList()->CurSel(), 0);

    // Right-click on another row: the menu acts on the row selected before.
    const int h = f.dlg->StepList()->ItemHeight();
    // Row 1 is clicked while row 0 stays selected. The insertion checked below tells the two
    // apart: after row 1 the mouse steps would follow "A  up" instead of standing before it.
    QTest::mouseClick(f.dlg->StepList()->viewport(), Qt::RightButton, {}, QPoint(10, h + h / 2));
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList items;
    for (QAction* a : menu->actions()) items << a->text();
    QCOMPARE(items, (QStringList{"在之前开始录入", "在之后开始录入", "插入鼠标按键", "插入延迟", "删除"}));
    QMenu* mouse = menu->actions()[2]->menu();
    QVERIFY(mouse);
    QMenu* left = mouse->actions()[0]->menu();
    QCOMPARE(mouse->actions()[0]->text(), QStringLiteral("左键"));
    QStringList leftItems;
    for (QAction* a : left->actions()) leftItems << a->text();
    QCOMPARE(leftItems, (QStringList{"压下", "释放", "单击"}));
    menu->close();
    // Closing the menu only hides it, so the entry can still be triggered. The third entry, a
    // click, inserts two steps at once, a press and a release.
    left->actions()[2]->trigger();

    QCOMPARE(Rows(f.dlg->StepList()), (QStringList{"A  dn", "MsLB dn", "MsLB up", "A  up"}));
    // Four steps of two bytes. The left button has the code 0xF0 in both lists, whereas key A is
    // 0x04 for the device and 0x41 for the host.
    QCOMPARE(Bytes(f.Record(0).DeviceSteps(), 8),
             (std::vector<std::uint8_t>{0x01, 0x04, 0x01, 0xF0, 0x81, 0xF0, 0x81, 0x04}));
    QCOMPARE(Bytes(f.Record(0).HostSteps(), 8),
             (std::vector<std::uint8_t>{0x01, 0x41, 0x01, 0xF0, 0x81, 0xF0, 0x81, 0x41}));
  }

  void loopOptionAndItsBox() {
    Fixture f;
    f.AddMacro(u"宏指令_001", {}, {}, 0);
    f.AddMacro(u"宏指令_002", {}, {}, 300);
    f.Open();
    QLineEdit* box = f.dlg->LoopBox();
    QCOMPARE(box->text(), QStringLiteral("1"));  // a stored 0 shows as 1, looping off
    QVERIFY(!box->isEnabled());
    f.ClickRow(f.dlg->MacroList(), 1);
    QVERIFY(f.dlg->LoopOn());
    QCOMPARE(box->text(), QStringLiteral("300"));
    box->selectAll();
    // The x is dropped and the box is full after three digits, so 7 and 8 are lost as well: 4, 5,
    // 6 remain.
    QTest::keyClicks(box, QStringLiteral("4x5678"));
    QCOMPARE(box->text(), QStringLiteral("456"));
    // The typed count is in the working record at once, without Enter or leaving the box.
    QCOMPARE(f.Record(1).LoopCount(), std::uint16_t{456});
    f.ClickButton(MacroButton::Loop);  // off: the box shows 1 and the macro stores 1
    QVERIFY(!box->isEnabled());
    QCOMPARE(f.Record(1).LoopCount(), std::uint16_t{1});
    // Enter and Escape never end the dialog.
    QTest::keyClick(f.dlg.get(), Qt::Key_Escape);
    QTest::keyClick(f.dlg.get(), Qt::Key_Return);
    QVERIFY(f.dlg->isVisible());
  }

  void theHookEndsWithTheDialog() {
    Fixture f;
    f.Open();
    // A new macro is made first, so that there is one to record into.
    f.ClickButton(MacroButton::New);
    f.ClickButton(MacroButton::Record);
    QVERIFY(f.dlg->HookInstalled());
    f.dlg->close();
    QVERIFY(!f.dlg->HookInstalled());
    // Exactly one removal: the close must neither leave the hook in place nor let go of it twice.
    QCOMPARE(f.removes, 1);
    QVERIFY(!f.dlg->Recording());
  }

  void mainWindowCancelWritesNothingOkFillsTheSlotsAndFiles() {
    testing::MainWindowFixture w;
    w.Open();
    const auto folder = w.ctx.programFolder;
    // Writes the still empty library, so that there is a macro file to compare with after Cancel.
    SaveMacroLibrary(folder, w.ctx.macros);
    const auto macrosBefore = FileBytes(folder / kMacroFileName);
    const auto keymapBefore = FileBytes(folder / kKeymapFileName);
    MacroManagerDialog dlg(w.ctx, w.window.get());
    OpenFromMainWindow(dlg, w);
    AnswerOk(dlg);
    const auto click = [&dlg](MacroButton button) { ClickSkinButton(dlg, button); };
    // Makes a macro and records one press and release of A. The Record button is a toggle: the
    // first click starts the recording, the second ends it.
    const auto recordA = [&] {
      click(MacroButton::New);
      click(MacroButton::Record);
      dlg.OnHookedKey(kVkA, false);
      dlg.OnHookedKey(kVkA, true);
      click(MacroButton::Record);
    };

    // Queued before the click on the main window, because that click returns only when the dialog
    // is closed.
    QTimer::singleShot(0, &dlg, [&] {
      recordA();
      click(MacroButton::Cancel);
    });
    w.Click(140, 159);  // the macro manager button
    QVERIFY(!dlg.isVisible());
    // The macro was recorded in the dialog's working copy alone, so Cancel leaves the program's
    // library at zero macros.
    QCOMPARE(w.ctx.macros.MacroCount(), std::size_t{0});
    QVERIFY(FileBytes(folder / kMacroFileName) == macrosBefore);
    QVERIFY(FileBytes(folder / kKeymapFileName) == keymapBefore);

    QTimer::singleShot(0, &dlg, [&] {
      recordA();
      click(MacroButton::Ok);
    });
    w.Click(140, 159);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(w.ctx.macros.MacroCount(), std::size_t{1});
    // OK also places the macro in the device image: the loop count 1 in the second byte, then the
    // pairs 01 04 and 81 04 for A down and up, then a 0 after the last step.
    QCOMPARE(Bytes(w.ctx.config.image.MacroSlot(0), 7), (std::vector<std::uint8_t>{0, 1, 0x01, 0x04, 0x81, 0x04, 0}));
    MacroLibrary onDisk;
    QCOMPARE(LoadMacroLibrary(folder, onDisk), LoadResult::Loaded);
    QVERIFY(onDisk == w.ctx.macros);
    Configuration stored;
    LoadKeymap(folder, stored, KeymapLoadMode::Normal);
    // The keymap file has to hold the slot as well, not only the image in memory.
    QCOMPARE(Bytes(stored.image.MacroSlot(0), 7), (std::vector<std::uint8_t>{0, 1, 0x01, 0x04, 0x81, 0x04, 0}));
  }
  void keysFollowTheirMacroThroughNewAndDelete() {
    // Key A was given 宏指令_003; 新建 sorts 宏指令_002 in before it, 删除 takes 宏指令_001
    // away: key A plays 宏指令_003 all along. A key whose macro is deleted gets its own code
    // back and is marked.
    testing::MainWindowFixture w;
    w.Open();
    for (const char16_t* name : {u"宏指令_001", u"宏指令_003"}) {
      const std::size_t i = w.ctx.macros.MacroCount();
      w.ctx.macros.Record(i).SetName(name);
      // Different counts, 10 and 11, make it possible to tell later which macro sits in which
      // slot.
      w.ctx.macros.Record(i).SetLoopCount(static_cast<std::uint16_t>(10 + i));
    }
    // Assigns the macro at a list index to a key through the same ApplyAssignment the program has,
    // so image and table are both filled in. The macro index is a position in the sorted list,
    // which is why it must be adjusted when macros are added or removed.
    const auto give = [&](std::size_t key, int macro) {
      AssignmentRequest request;
      request.choice = AssignmentChoice::Macro;
      request.macroIndex = macro;
      QCOMPARE(ApplyAssignment(w.ctx.config, w.ctx.macros, w.ctx.keyNames, key, request, w.ctx.programFolder).status,
               AssignmentStatus::Applied);
    };
    give(kMacroKey, 1);
    give(kOtherMacroKey, 0);
    // Takes the present state as already synchronised and clears the marks, so that the
    // differences and the mark checked at the end come from the dialog runs alone.
    w.ctx.config.TakeSyncedCopies();
    w.ctx.config.changed.fill(0);

    MacroManagerDialog dlg(w.ctx, w.window.get());
    OpenFromMainWindow(dlg, w);
    AnswerOk(dlg);
    const auto click = [&dlg](MacroButton button) { ClickSkinButton(dlg, button); };
    QTimer::singleShot(0, &dlg, [&] {
      click(MacroButton::New);
      // New picks the unused number between the two existing names, and sorting puts it at index
      // 1, which pushes 宏指令_003 from index 1 to 2.
      QCOMPARE(dlg.MacroList()->GetText(1), Q(u"宏指令_002"));
      click(MacroButton::Ok);
    });
    w.Click(140, 159);
    // The third byte is the macro's index. It went from 1 to 2 with the macro, and the key table's
    // payload and the slot contents must have moved in step.
    QCOMPARE(KeyEntryValue(w.ctx.config.image, kMacroKey), (KeyEntry{4, 1, 2, 0}));
    QCOMPARE(w.ctx.config.table[kMacroKey].payload()[2], std::uint8_t{2});
    QCOMPARE(w.ctx.config.image.MacroSlot(2)[1], std::uint8_t{11});  // 宏指令_003's loop count
    QCOMPARE(KeyEntryValue(w.ctx.config.image, kOtherMacroKey), (KeyEntry{4, 1, 0, 0}));
    Configuration stored;
    QCOMPARE(LoadKeymap(w.ctx.programFolder, stored, KeymapLoadMode::Normal), LoadResult::Loaded);
    QCOMPARE(KeyEntryValue(stored.image, kMacroKey), (KeyEntry{4, 1, 2, 0}));

    // The second run starts with three macros. Deleting the first moves 宏指令_003 from index 2 back
    // to 1 and leaves the other key without its macro.
    QTimer::singleShot(0, &dlg, [&] {
      dlg.MacroList()->SetCurSel(0);
      click(MacroButton::Delete);
      click(MacroButton::Ok);
    });
    w.Click(140, 159);
    QCOMPARE(KeyEntryValue(w.ctx.config.image, kMacroKey), (KeyEntry{4, 1, 1, 0}));
    QCOMPARE(KeyEntryValue(w.ctx.config.image, kOtherMacroKey), OwnKeyEntry(kOtherMacroKey, w.ctx.keyNames));
    QCOMPARE(w.ctx.config.table[kOtherMacroKey].kind(), std::uint8_t{0});
    QCOMPARE(w.ctx.config.changed[kOtherMacroKey], std::uint8_t{1});
    // The restored key entry differs from the copy taken before the dialog runs, so the key table
    // counts as changed.
    QVERIFY(CompareRegions(w.ctx.config.image, w.ctx.config.syncedImage).keyTable);  // 保存 sends it
  }

  void okWhileTheFolderIsHeldKeepsTheLibraryAsOnDisk() {
    testing::MainWindowFixture w;
    w.Open();
    const auto folder = w.ctx.programFolder;
    SaveMacroLibrary(folder, w.ctx.macros);
    const auto macrosBefore = FileBytes(folder / kMacroFileName);
    const auto keymapBefore = FileBytes(folder / kKeymapFileName);
    // A full copy from before the dialog, to show that a failed OK leaves the image in memory as
    // it was.
    const auto configBefore = std::make_unique<Configuration>(w.ctx.config);
    MacroManagerDialog dlg(w.ctx, w.window.get());
    OpenFromMainWindow(dlg, w);
    QTimer::singleShot(0, &dlg, [&] {
      const auto click = [&dlg](MacroButton button) { ClickSkinButton(dlg, button); };
      click(MacroButton::New);
      click(MacroButton::Record);
      dlg.OnHookedKey(kVkA, false);
      dlg.OnHookedKey(kVkA, true);
      click(MacroButton::Ok);
    });
    {
      // The folder is held only while the dialog runs and OK tries to save. The lock ends with the
      // block, before the files are read back.
      testing::HeldFolderLock lock(folder);
      QVERIFY(lock.held());
      w.Click(140, 159);
    }
    QCOMPARE(w.messages.size(), std::size_t(1));
    QVERIFY2(w.messages[0].text.contains(QStringLiteral("宏库仍是磁盘上的内容")), qPrintable(w.messages[0].text));
    // The recorded macro is not kept in memory either: library and image go on matching the files,
    // whose contents are compared below.
    QCOMPARE(w.ctx.macros.MacroCount(), std::size_t{0});
    QVERIFY(w.ctx.config.image == configBefore->image);
    QVERIFY(FileBytes(folder / kMacroFileName) == macrosBefore);
    QVERIFY(FileBytes(folder / kKeymapFileName) == keymapBefore);
  }

  void renamingMovesTheRecordWithItsSteps() {
    Fixture f;
    f.AddMacro(u"宏指令_001", {}, {});
    f.AddMacro(u"宏指令_002", {}, {});
    f.AddMacro(u"宏指令_003", {0x01, 0x04, 0x81, 0x04}, {0x01, 0x41, 0x81, 0x41}, 7);
    f.Open();
    // The new name sorts before the others, so the record moves from row 2 to row 0 and the
    // selection goes with it. Only this record has steps and a loop count of 7, which shows below
    // that they moved along.
    f.EditRow(f.dlg->MacroList(), 2, QString::fromUtf16(u"宏指令_000"));
    QCOMPARE(Rows(f.dlg->MacroList()),
             (QStringList{QString::fromUtf16(u"宏指令_000"), QString::fromUtf16(u"宏指令_001"), QString::fromUtf16(u"宏指令_002")}));
    QCOMPARE(f.dlg->MacroList()->CurSel(), 0);
    QCOMPARE(QString::fromStdU16String(f.Record(0).Name()), QString::fromUtf16(u"宏指令_000"));
    QCOMPARE(Bytes(f.Record(0).DeviceSteps(), 4), (std::vector<std::uint8_t>{0x01, 0x04, 0x81, 0x04}));
    QCOMPARE(f.Record(0).LoopCount(), std::uint16_t{7});
    QCOMPARE(QString::fromStdU16String(f.Record(2).Name()), QString::fromUtf16(u"宏指令_002"));
    // The record now at index 2 came from a macro without steps; nothing of the moved one may
    // remain there.
    QCOMPARE(f.Record(2).DeviceSteps()[0], std::uint8_t{0});

    // An empty name keeps the old one; Escape discards; a name of 255 characters is refused
    // with a message, not cut.
    f.EditRow(f.dlg->MacroList(), 1, QString());
    QCOMPARE(f.dlg->MacroList()->GetText(1), QString::fromUtf16(u"宏指令_001"));
    f.EditRow(f.dlg->MacroList(), 1, QStringLiteral("x"), Qt::Key_Escape);
    QCOMPARE(f.dlg->MacroList()->GetText(1), QString::fromUtf16(u"宏指令_001"));
    QVERIFY(f.told.isEmpty());
    // 254 characters is the longest name accepted. One more keeps the old name and gives a single
    // message, while the empty name and Escape above gave none.
    f.EditRow(f.dlg->MacroList(), 1, QString(255, QLatin1Char('n')));
    QCOMPARE(f.dlg->MacroList()->GetText(1), QString::fromUtf16(u"宏指令_001"));
    QCOMPARE(f.told.size(), 1);
    f.EditRow(f.dlg->MacroList(), 1, QString(254, QLatin1Char('n')));
    // The letter n has a lower character code than 宏, so the renamed macro moves from row 1 to the
    // front.
    QCOMPARE(QString::fromStdU16String(f.Record(0).Name()), QString(254, QLatin1Char('n')));  // sorts first
  }

  void recordingThroughTheProgramsHook() {
    Fixture f;
    FakeKeyHook hook;
    // Has to be set before Open(), which otherwise gives the dialog the fixture's counting
    // callbacks.
    f.ctx.keyHook = &hook;
    f.Open();
    f.ClickButton(MacroButton::New);
    f.ClickButton(MacroButton::Record);
    QCOMPARE(hook.Owner(), f.dlg.get());
    QCOMPARE(hook.Mode(), int{KeyHook::PressesAndReleases});
    hook.Press(kVkA);
    // A held key repeats its press. The bytes below show one press and one release with zeros
    // after them, so the repeat added no step.
    hook.RepeatPress(kVkA);
    hook.Release(kVkA);
    QCOMPARE(Bytes(f.Record(0).DeviceSteps(), 6), (std::vector<std::uint8_t>{0x01, 0x04, 0x81, 0x04, 0, 0}));
    // Closing the dialog ends the recording and the hook with it.
    f.dlg->reject();
    // Both sides must agree: the hook has no owner any more, and the dialog knows that it neither
    // records nor holds the hook.
    QVERIFY(!hook.Installed());
    QVERIFY(!f.dlg->Recording());
    QVERIFY(!f.dlg->HookInstalled());
  }
};

QTEST_MAIN(MacroManagerTest)
#include "macro_manager.moc"
