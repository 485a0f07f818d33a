// The window's writes that fail: keymap.bin replaced by a folder, a data folder that cannot be
// written, the folder's lock held by another program; and keymap.bin never made from an image
// nobody read. Each failure is told in a message that says what was not done and what to do,
// and leaves the files (and the keyboard, where it was not written) as they were.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <QTest>

#include "core/keymap/assignment.h"
#include "core/model/data_files.h"
#include "core/model/key_tables.h"
#include "held_folder_lock.h"
#include "keyboard_window_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

namespace fs = std::filesystem;

namespace {

const QPoint kSave(950, 620), kCancel(890, 620), kClose(985, 12), kMacroManager(100, 159);
constexpr int kGameModeHeaderY = 188;
constexpr int kWinLockOnX = 148, kChoiceY = 225;
constexpr std::size_t kKey = 45;

enum class Fault { LockHeld, KeymapIsFolder, FolderReadOnly };
enum class Command { Save, Cancel, Assign, MacroOk, Close };

// What is at a path: the bytes of a file, or "<folder>".
std::string Snapshot(const fs::path& path) {
  if (fs::is_directory(path)) return "<folder>";
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// True when the folder really refuses new files (it does not for root, whom permissions do not stop).
bool RefusesWrites(const fs::path& folder) {
  const fs::path probe = folder / "probe";
  if (std::ofstream(probe).good()) {
    fs::remove(probe);
    return false;
  }
  return true;
}

}  // namespace

class MainWindowSaveFailuresTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qputenv("VELMORA_LOCK_WAIT_MS", "50"); }

  void failedWriteIsToldAndChangesNoFile_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<Fault>("fault");
    const struct {
      const char* name;
      Command command;
    } commands[] = {{"save", Command::Save},
                    {"cancel", Command::Cancel},
                    {"assignment", Command::Assign},
                    {"macro manager", Command::MacroOk},
                    {"close", Command::Close}};
    const struct {
      const char* name;
      Fault fault;
    } faults[] = {{"lock held", Fault::LockHeld},
                  {"keymap.bin is a folder", Fault::KeymapIsFolder},
                  {"read-only folder", Fault::FolderReadOnly}};
    for (const auto& c : commands) {
      for (const auto& f : faults) QTest::addRow("%s, %s", c.name, f.name) << c.command << f.fault;
    }
  }

  void failedWriteIsToldAndChangesNoFile() {
    QFETCH(Command, command);
    QFETCH(Fault, fault);
    KeyboardWindow f;
    f.OpenConnected();
    f.window->SetMacroManagerDialog(
        [&f] { return std::make_unique<MacroLibraryEdit>(MacroLibraryEdit::Unchanged(f.ctx.macros)); });
    f.answerOk = false;  // "close anyway?": stay
    const fs::path folder = f.ctx.programFolder;
    const fs::path keymap = folder / kKeymapFileName;

    // An edit that the command would save: the Windows-key lock on, and a key to disable.
    f.Click(30, kGameModeHeaderY);
    f.Click(kWinLockOnX, kChoiceY);
    f.request.choice = AssignmentChoice::Nothing;
    f.request.enabled = false;
    f.assignmentOk = true;
    // Cancel and close write the synced state: keymap.bin holds the edit, as after an assignment,
    // so that they have something to write.
    if (command == Command::Cancel || command == Command::Close) {
      QVERIFY(SaveKeymap(folder, f.ctx.config.image, f.ctx.config.table));
    }
    const auto before = std::make_unique<Configuration>(f.ctx.config);
    const sim::KeyboardMemory keyboardBefore = f.keyboard.Memory();

    std::unique_ptr<HeldFolderLock> lock;
    QString expected;
    switch (fault) {
      case Fault::LockHeld:
        lock = std::make_unique<HeldFolderLock>(folder);
        QVERIFY(lock->held());
        expected = QStringLiteral("the configuration is in use by ");
        break;
      case Fault::KeymapIsFolder:
        fs::remove(keymap);
        fs::create_directory(keymap);
        expected = QString::fromStdString(keymap.string());
        break;
      case Fault::FolderReadOnly:
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        if (!RefusesWrites(folder)) {
          fs::permissions(folder, fs::perms::owner_all);
          QSKIP("permissions do not stop this user from writing");
        }
        expected = QString::fromStdString(folder.string());
        break;
    }
    const std::string keymapBefore = Snapshot(keymap);
    const std::string macrosBefore = Snapshot(folder / kMacroFileName);
    f.log.Clear();

    switch (command) {
      case Command::Save: f.Click(kSave.x(), kSave.y()); break;
      case Command::Cancel: f.Click(kCancel.x(), kCancel.y()); break;
      case Command::Assign: {
        const QPoint at = MainWindowFixture::KeyCentre(kKey);
        f.Click(at.x(), at.y());
        break;
      }
      case Command::MacroOk: f.Click(kMacroManager.x(), kMacroManager.y()); break;
      case Command::Close: f.Click(kClose.x(), kClose.y()); break;
    }
    fs::permissions(folder, fs::perms::owner_all);
    lock.reset();

    // Told once, with what failed; the close button asks instead, and the window stays.
    const std::vector<Prompt>& told = command == Command::Close ? f.questions : f.messages;
    QCOMPARE(told.size(), std::size_t(1));
    QVERIFY2(told[0].text.contains(expected), qPrintable(told[0].text));
    if (fault == Fault::LockHeld) {
      QVERIFY2(told[0].text.contains(QStringLiteral("(pid %1)").arg(::getpid())), qPrintable(told[0].text));
    }
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.hides, 0);

    QCOMPARE(Snapshot(keymap), keymapBefore);
    // The library is the first of the macro pair: it may be written before keymap.bin fails.
    if (command != Command::MacroOk || fault == Fault::LockHeld) {
      QCOMPARE(Snapshot(folder / kMacroFileName), macrosBefore);
    }

    const Configuration& config = f.ctx.config;
    if (command == Command::Save && fault != Fault::LockHeld) {
      // The keyboard took the write; only keymap.bin failed, and the message says both.
      QVERIFY(told[0].text.contains(QStringLiteral("设置已保存到键盘")));
      QCOMPARE(f.keyboard.Memory().keyEnableMask[1] & 1, 0);
      QVERIFY(config.syncedImage == config.image);
    } else {
      // Nothing reached the keyboard, and the window holds what it held before.
      QVERIFY(f.Commands().empty());
      QVERIFY(f.keyboard.Memory() == keyboardBefore);
      if (command != Command::MacroOk && command != Command::Cancel) {
        QVERIFY(config.image == before->image);
        QVERIFY(config.table == before->table);
        QVERIFY(config.changed == before->changed);
      }
    }
    if (command == Command::Cancel && fault == Fault::LockHeld) QVERIFY(config.image == before->image);
  }

  void aFailedAssignmentTakesBackOnlyThatKey_data() {
    QTest::addColumn<Fault>("fault");
    QTest::newRow("lock held") << Fault::LockHeld;
    QTest::newRow("keymap.bin is a folder") << Fault::KeymapIsFolder;
  }
  void aFailedAssignmentTakesBackOnlyThatKey() {
    // The keyboard is read again while the dialog is open; the assignment then cannot be saved.
    // The key goes back to what it was, and what the read brought stays.
    QFETCH(Fault, fault);
    KeyboardWindow f;
    f.OpenConnected();
    const fs::path keymap = f.ctx.programFolder / kKeymapFileName;
    Configuration& config = f.ctx.config;
    const KeyEntry keyBefore = KeyEntryValue(config.image, kKey);
    constexpr std::size_t kOtherKey = 10;
    std::unique_ptr<HeldFolderLock> lock;
    f.window->SetKeyAssignmentDialog([&]() -> std::optional<AssignmentRequest> {
      for (DeviceImage* image : {&config.image, &config.syncedImage}) {
        image->LightEffect() = 7;
        KeyEntryOf(*image, kOtherKey)[2] = 0x05;
      }
      if (fault == Fault::LockHeld) {
        lock = std::make_unique<HeldFolderLock>(f.ctx.programFolder);
      } else {
        fs::remove(keymap);
        fs::create_directory(keymap);
      }
      AssignmentRequest& request = f.request;
      request = AssignmentRequest{};
      request.choice = AssignmentChoice::SingleKey;
      request.capturedKeys[0] = 'B';
      request.count = 1;
      return request;
    });
    const QPoint at = MainWindowFixture::KeyCentre(kKey);
    f.Click(at.x(), at.y());
    lock.reset();

    QCOMPARE(f.messages.size(), std::size_t(1));
    QCOMPARE(KeyEntryValue(config.image, kKey), keyBefore);
    QCOMPARE(config.changed[kKey], std::uint8_t(0));
    QCOMPARE(config.image.LightEffect(), std::uint8_t(7));
    QCOMPARE(KeyEntryValue(config.image, kOtherKey)[2], std::uint8_t(0x05));
    QVERIFY(config.image == config.syncedImage);
  }

  void afterTheFaultTheSameCommandSucceeds() {
    // The way out each message names works: once the holder is gone, "保存" again writes keymap.bin.
    KeyboardWindow f;
    f.OpenConnected();
    f.Click(30, kGameModeHeaderY);
    f.Click(kWinLockOnX, kChoiceY);
    {
      HeldFolderLock lock(f.ctx.programFolder);
      QVERIFY(lock.held());
      f.Click(kSave.x(), kSave.y());
    }
    QCOMPARE(f.messages.size(), std::size_t(1));
    QVERIFY(f.Commands().empty());
    f.Click(kSave.x(), kSave.y());
    QCOMPARE(f.messages.size(), std::size_t(1));
    QCOMPARE(f.keyboard.Memory().keyEnableMask[1] & 1, 0);
    QCOMPARE(f.KeymapFile(), KeyboardWindow::Bytes(f.ctx.config.image, f.ctx.config.table));
  }

  void withNothingReadNoKeymapFileIsMade() {
    // No keyboard was ever read and there is no keymap.bin: the image in memory is nobody's.
    MainWindowFixture f;
    f.Open();
    const fs::path keymap = f.ctx.programFolder / kKeymapFileName;
    fs::remove(keymap);
    f.ctx.configurationRead = false;
    f.window->SetMacroManagerDialog(
        [&f] { return std::make_unique<MacroLibraryEdit>(MacroLibraryEdit::Unchanged(f.ctx.macros)); });
    f.window->SetProfileManagerDialog([](const QRect&) {});
    f.assignmentOk = true;

    // An assignment is refused before the dialog opens, and says to attach the keyboard.
    const QPoint at = MainWindowFixture::KeyCentre(kKey);
    f.Click(at.x(), at.y());
    QVERIFY(f.assignedKeys.empty());
    QCOMPARE(f.messages.size(), std::size_t(1));
    QVERIFY2(f.messages[0].text.contains(QStringLiteral("请连接键盘")), qPrintable(f.messages[0].text));

    // The macro manager keeps the library alone, and says keymap.bin waits for the keyboard.
    f.Click(kMacroManager.x(), kMacroManager.y());
    QCOMPARE(f.messages.size(), std::size_t(2));
    QVERIFY(f.messages[1].text.contains(QStringLiteral("MacroDefine.bin")));
    QVERIFY(fs::exists(f.ctx.programFolder / kMacroFileName));

    // The profile manager closing, cancel and close have nothing to take back on disk.
    f.Click(50, 620);
    f.Image().LightEffect() = 3;
    f.Click(kCancel.x(), kCancel.y());
    QCOMPARE(f.Image().LightEffect(), f.ctx.config.syncedImage.LightEffect());
    f.Click(kClose.x(), kClose.y());
    QCOMPARE(f.window->result(), int(QDialog::Accepted));
    QCOMPARE(f.messages.size(), std::size_t(2));
    QVERIFY(!fs::exists(keymap));
  }
};

QTEST_MAIN(MainWindowSaveFailuresTest)
#include "main_window_save_failures.moc"
