// The window and another program (velmora-cli) on one data folder: what the other program saves
// while the window is open is taken by the window, at once when it has no unsaved edits and
// otherwise when the user chooses it, and no write of the window puts its stale configuration
// back over it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <QTest>

#include "core/macro/macro_slots.h"
#include "core/model/data_files.h"
#include "core/model/keymap_at_startup.h"
#include "gui/qt/ui/bitmap_slider_widget.h"
#include "keyboard_window_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

namespace fs = std::filesystem;

namespace {

const QPoint kSave(950, 620), kClose(985, 12);
constexpr int kGameModeHeaderY = 188;
constexpr int kWinLockOnX = 148, kWinLockOffX = 200, kChoiceY = 225;

std::string Snapshot(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What velmora-cli's set (and macro add) does in the folder: load both files as it loads them,
// change the live configuration, save.
void OtherProgramSets(const fs::path& folder, std::uint8_t brightness, const char16_t* newMacro = nullptr) {
  auto config = std::make_unique<Configuration>();
  auto macros = std::make_unique<MacroLibrary>();
  QCOMPARE(LoadMacroLibrary(folder, *macros), LoadResult::Loaded);
  LoadKeymapAtStartup(folder, *config, *macros);
  config->image.LightBrightness() = brightness;
  if (newMacro) {
    macros->Record(macros->MacroCount()).SetName(newMacro);
    QCOMPARE(CommitMacroLibrary(MacroLibraryEdit::Unchanged(*macros), BuildKeyNameTable(), *config, folder).status,
             MacroCommitStatus::Done);
  } else {
    QVERIFY(SaveKeymap(folder, config->image, config->table));
  }
}

}  // namespace

class MainWindowOtherProgramsTest : public QObject {
  Q_OBJECT

 private slots:
  void saveAndCloseKeepWhatAnotherProgramSaved() {
    // No watcher here: the check before each write is what finds the other program's files.
    KeyboardWindow f;
    f.OpenConnected();
    const fs::path folder = f.ctx.programFolder;
    QVERIFY(SaveMacroLibrary(folder, f.ctx.macros));
    f.ctx.filesSeen.Remember(folder, f.ctx.config, f.ctx.macros);

    OtherProgramSets(folder, 10, u"Added");
    const std::string keymapSaved = Snapshot(folder / kKeymapFileName);
    const std::string macrosSaved = Snapshot(folder / kMacroFileName);
    f.Click(kSave.x(), kSave.y());
    QVERIFY(f.questions.empty());  // nothing in the window was unsaved
    QCOMPARE(f.keyboard.Memory().lightBrightness, 10);
    QCOMPARE(f.ctx.macros.MacroNames(), std::vector<std::u16string>{u"Added"});
    QVERIFY(Snapshot(folder / kKeymapFileName) == keymapSaved);
    QVERIFY(Snapshot(folder / kMacroFileName) == macrosSaved);

    // Not sent to the keyboard yet when the window closes: the close does not take it back.
    OtherProgramSets(folder, 20);
    const std::string keymapAtClose = Snapshot(folder / kKeymapFileName);
    f.Click(kClose.x(), kClose.y());
    QVERIFY(Snapshot(folder / kKeymapFileName) == keymapAtClose);
    QCOMPARE(f.keyboard.Memory().lightBrightness, 10);
  }

  void theWatcherTakesAtOnceWithoutEditsAndAsksWithThem() {
    KeyboardWindow f;
    f.OpenConnected();
    const fs::path folder = f.ctx.programFolder;
    QVERIFY(SaveMacroLibrary(folder, f.ctx.macros));
    f.ctx.filesSeen.Remember(folder, f.ctx.config, f.ctx.macros);
    f.window->WatchDataFolder();

    // Nothing unsaved: taken at once, without a question, and the slider follows.
    OtherProgramSets(folder, 11);
    QTRY_COMPARE(f.ctx.config.image.LightBrightness(), 11);
    QVERIFY(f.questions.empty());
    QCOMPARE(f.window->Slider(kSliderBrightnessId)->value(), 11);

    // An unsaved edit (the Windows-key lock on): the user is asked, and keeps the edit.
    f.Click(30, kGameModeHeaderY);
    f.Click(kWinLockOnX, kChoiceY);
    QCOMPARE(f.ctx.config.image.WinLock(), 1);
    f.answerOk = false;
    OtherProgramSets(folder, 12);
    QTRY_COMPARE(f.questions.size(), std::size_t{1});
    QVERIFY(f.questions[0].text.contains(QStringLiteral("另一个程序")));
    QVERIFY(f.questions[0].text.contains(QStringLiteral("keymap.bin")));
    QCOMPARE(f.ctx.config.image.WinLock(), 1);
    QCOMPARE(f.ctx.config.image.LightBrightness(), 11);
    // Chosen by the user: the save sends and writes the window's configuration, asking no more.
    f.Click(kSave.x(), kSave.y());
    QCOMPARE(f.questions.size(), std::size_t{1});
    QCOMPARE(f.keyboard.Memory().lightBrightness, 11);
    QCOMPARE(static_cast<int>(static_cast<std::uint8_t>(Snapshot(folder / kKeymapFileName)[image_layout::kLightBrightness])), 11);

    // Another edit, and this time the user takes the files: the edit goes.
    f.Click(kWinLockOffX, kChoiceY);
    QCOMPARE(f.ctx.config.image.WinLock(), 0);
    f.answerOk = true;
    OtherProgramSets(folder, 13);
    QTRY_COMPARE(f.questions.size(), std::size_t{2});
    QTRY_COMPARE(f.ctx.config.image.LightBrightness(), 13);
    QCOMPARE(f.ctx.config.image.WinLock(), 1);
  }
};

QTEST_MAIN(MainWindowOtherProgramsTest)
#include "main_window_other_programs.moc"
