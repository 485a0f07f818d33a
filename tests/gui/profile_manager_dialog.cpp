// The profile manager dialog over a program folder of its own: the buttons and the right-click
// menu at the dialog's coordinates, the messages it shows, the files it leaves, and a profile
// loaded and then saved to the simulated keyboard from the main window.
#include <filesystem>
#include <fstream>
#include <set>

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include "core/model/configuration.h"
#include "core/model/key_tables.h"
#include "core/profile/profile_manager.h"
#include "gui/qt/macro/skinned_list.h"
#include "gui/qt/profile/profile_manager_dialog.h"
#include "held_folder_lock.h"
#include "keyboard_window_fixture.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;
namespace fs = std::filesystem;

namespace {

// These three are dialog coordinates, sent by ClickDialog, while the two below are main window
// coordinates, sent by Click. The two sets must not be mixed.
const QPoint kNewButton(40, 600), kDeleteButton(210, 600), kCloseButton(255, 17);
const QPoint kProfileManagerButton(50, 620), kSaveButton(950, 620);

// A file that cannot be opened gives an empty vector, so a comparison taken before and after also
// notices a file that has newly appeared with contents.
std::vector<char> FileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
// Replaces what the file held. The parent folder must exist already, since a stream creates files
// but no folders.
void WriteBytes(const fs::path& p, const std::vector<char>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
// The layout of a full profile, and of keymap.bin as the load test compares it: the image's bytes,
// then the raw bytes of the whole key action table, with nothing between them.
std::vector<char> ProfileBytes(const DeviceImage& image, const KeyActionTable& table) {
  std::vector<char> out(image.bytes.begin(), image.bytes.end());
  const auto* t = reinterpret_cast<const char*>(table.data());
  out.insert(out.end(), t, t + sizeof(KeyActionTable));
  return out;
}
// What the fixture's profiles hold: a configuration image only, as older versions wrote them.
std::vector<char> ProfileImage() {
  // No table follows the image. A file still equal to this was therefore not rewritten with image
  // and table by the dialog.
  const DeviceImage image = FactoryConfiguration().image;
  return {image.bytes.begin(), image.bytes.end()};
}

// The dialog of a main window's program folder, with prompts and file dialogs that answer at once.
class DialogFixture : public KeyboardWindow {
 public:
  // The base class is built first, so ctx is ready when the folder's path is taken from it. Only
  // the path is worked out here; the folder is not made, which the first test relies on.
  DialogFixture() : folder(ProfileFolderOf(ctx.programFolder)) {
    dialog = std::make_unique<ProfileManagerDialog>(ctx);
    UserPrompts prompts;
    // The answer is read when the question comes, so a test can change answerOk between two
    // clicks. Questions and messages go to separate lists, which lets a test tell a refusal from a
    // confirmation.
    prompts.askOkCancel = [this](const QString& caption, const QString& text) {
      questions.push_back({caption, text});
      return answerOk;
    };
    prompts.tell = [this](const QString& caption, const QString& text) { messages.push_back({caption, text}); };
    dialog->SetPrompts(std::move(prompts));
    // Both paths are read at the moment of the call, so a test sets exportFile or importFile just
    // before the command that needs it.
    dialog->SetFileDialogs({[this] { return exportFile; }, [this] { return importFile; }});
    // Without this the dialog refuses to save and asks for the keyboard; the last test sets it
    // back to false to see that.
    ctx.configurationRead = true;  // as after the keyboard was read
  }
  // The dialog goes first, while the paths its callbacks read are still alive. Left to member
  // order, exportFile and importFile would be destroyed before it, being declared after it.
  ~DialogFixture() { dialog.reset(); }

  void Profiles(std::initializer_list<const char*> names) {
    fs::create_directories(folder);
    for (const char* name : names) WriteBytes(folder / name, ProfileImage());
  }
  void OpenDialog() {
    dialog->Open(QRect(100, 100, 1000, 650));
    dialog->show();
    // A QVERIFY in a helper returns from the helper only: the failure is recorded, but the calling
    // test runs on.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
  }
  void ClickDialog(QPoint at) {
    QTest::mouseClick(dialog.get(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
  }
  void Select(const QString& name) {
    // Names are matched as the list shows them, without ".bin".
    const auto found = dialog->List()->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    dialog->List()->SetCurSel(dialog->List()->row(found.front()));
  }
  // A right-click on the list, then the menu entry with this text.
  void MenuCommand(const QString& text) {
    // The timer is set before the click because a menu that runs its own event loop would hold
    // mouseClick until it closes. The timer then fires inside that loop, marks the entry with the
    // wanted text and presses Return on it. If no menu is up, nothing is chosen and the test's
    // later checks have to notice.
    QTimer::singleShot(0, [text] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* action : menu->actions()) {
        if (action->text() == text) menu->setActiveAction(action);
      }
      QTest::keyClick(menu, Qt::Key_Return);
    });
    // The click goes to the viewport, which receives an item view's mouse events. It is not
    // expected to select a row: the copy test wants the "choose a profile" message after it, so
    // tests call Select first.
    QTest::mouseClick(dialog->List()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(20, 5));
    QCoreApplication::processEvents();
  }
  // Types text over the row in its in-place edit box and ends the edit with Enter's keep.
  void TypeOverRow(int row, const QString& text) {
    dialog->List()->SetCurSel(row);
    // The edit box is fetched only after the edit has begun on the selected row.
    QVERIFY(dialog->List()->BeginEditSelected());
    dialog->List()->EditBox()->setText(text);
    dialog->List()->EndEdit(true);
    QCoreApplication::processEvents();  // the rename comes queued, after the list's own edit
  }
  // Rows come in the order shown, so comparing the result checks the sorting as well as the names.
  QStringList Listed() const {
    QStringList out;
    for (int i = 0; i < dialog->List()->count(); ++i) out << dialog->List()->item(i)->text();
    return out;
  }
  // Names only, in a set, so the order in which the folder is read does not matter. Changed
  // contents have to be checked with FileBytes.
  std::set<fs::path> Files() const {
    std::set<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename());
    return out;
  }

  fs::path folder;
  std::unique_ptr<ProfileManagerDialog> dialog;
  std::optional<fs::path> exportFile, importFile;
};

}  // namespace

class ProfileManagerDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void opensOverTheMainWindowAndCreatesAMissingFolder() {
    DialogFixture f;
    QVERIFY(!fs::exists(f.folder));
    f.OpenDialog();
    QVERIFY(fs::is_directory(f.folder));
    // The rectangle passed to Open starts at (100, 100), and the dialog lands one pixel up and
    // left of it.
    QCOMPARE(f.dialog->pos(), QPoint(99, 99));
    QCOMPARE(f.dialog->size(), QSize(264, 640));
    QCOMPARE(f.dialog->List()->geometry(), QRect(1, 34, 260, 540));
    QVERIFY(f.Listed().isEmpty());
  }

  void newTakesTheFirstFreeNumberAndHoldsTheFactoryConfiguration() {
    DialogFixture f;
    f.Profiles({"Profile_1.bin", "Profile_3.bin"});
    f.OpenDialog();
    f.ClickDialog(kNewButton);
    QCOMPARE(f.Listed(), QStringList({"Profile_1", "Profile_2", "Profile_3"}));
    // Rows count from 0, so 1 is the new Profile_2, which fills the gap between 1 and 3 and is
    // left selected.
    QCOMPARE(f.dialog->List()->CurSel(), 1);
    const FactoryState factory = FactoryConfiguration();
    // The new file holds image and table, unlike the image-only files the fixture wrote.
    QVERIFY(FileBytes(f.folder / "Profile_2.bin") == ProfileBytes(factory.image, factory.table));
    QVERIFY(f.messages.empty());
  }

  void aSeventhFileIsNotListedAndNewIsRefusedAtSix() {
    DialogFixture f;
    f.Profiles({"a.bin", "b.bin", "c.bin", "d.bin", "e.bin", "f.bin", "g.bin"});
    f.OpenDialog();
    QCOMPARE(f.Listed(), QStringList({"a", "b", "c", "d", "e", "f"}));
    // Seven files are on disk but six are listed. New must add no file, and the unlisted g.bin
    // must stay.
    const auto before = f.Files();
    f.ClickDialog(kNewButton);
    QCOMPARE(f.Files(), before);
    QCOMPARE(f.messages.size(), std::size_t(1));
    QCOMPARE(f.messages[0].caption, QStringLiteral("配置管理"));
    QCOMPARE(f.messages[0].text, QStringLiteral("最多可以存储6个配置\n"));
  }

  void deleteKeepsOneProfileAndAsksFirst() {
    DialogFixture f;
    f.Profiles({"Profile_1.bin"});
    f.OpenDialog();
    // A profile is selected, so the refusal can only come from its being the last one. It comes
    // before any question is asked.
    f.Select("Profile_1");
    f.ClickDialog(kDeleteButton);
    QCOMPARE(f.messages.size(), std::size_t(1));
    QCOMPARE(f.messages[0].caption, QStringLiteral("配置管理"));
    QCOMPARE(f.messages[0].text, QStringLiteral("请至少保留一个配置文件\n"));
    QVERIFY(f.questions.empty());
    QVERIFY(fs::exists(f.folder / "Profile_1.bin"));

    // A second profile gets past the check for the last one. New selects what it made, so the
    // selection is then dropped to reach the message for a missing choice.
    f.ClickDialog(kNewButton);
    f.messages.clear();
    f.dialog->List()->SetCurSel(-1);
    f.ClickDialog(kDeleteButton);
    QCOMPARE(f.messages.back().text, QStringLiteral("请选择一个配置文件删除\n"));

    f.Select("Profile_2");
    f.answerOk = false;
    f.ClickDialog(kDeleteButton);
    QCOMPARE(f.questions.size(), std::size_t(1));
    QCOMPARE(f.questions[0].text, QStringLiteral("删除当前配置文件吗"));
    QVERIFY(fs::exists(f.folder / "Profile_2.bin"));

    f.answerOk = true;
    f.Select("Profile_2");
    f.ClickDialog(kDeleteButton);
    QVERIFY(!fs::exists(f.folder / "Profile_2.bin"));
    QCOMPARE(f.Listed(), QStringList({"Profile_1"}));
  }

  void theMenuCopiesTwiceUnderNumberedNames() {
    DialogFixture f;
    f.Profiles({"Profile_1.bin"});
    f.OpenDialog();
    QStringList texts;
    for (QAction* action : f.dialog->ContextMenu()->actions()) texts << action->text();
    QCOMPARE(texts, QStringList({"新建", "复制", "保存", "加载", "删除"}));

    // Nothing is selected yet, so the command only asks for a choice.
    f.MenuCommand(QStringLiteral("复制"));
    QCOMPARE(f.messages.back().text, QStringLiteral("请选择一个配置文件拷贝\n"));
    f.Select("Profile_1");
    f.MenuCommand(QStringLiteral("复制"));
    // Selected again so that the second copy is also made from the original, whichever row is
    // current after the first. Its plain name is now taken, so a number is added: "复制 Profile_1",
    // then "复制 Profile_1 1".
    f.Select("Profile_1");
    f.MenuCommand(QStringLiteral("复制"));
    QVERIFY(fs::exists(f.folder / "复制 Profile_1.bin"));
    QVERIFY(fs::exists(f.folder / "复制 Profile_1 1.bin"));
    QCOMPARE(FileBytes(f.folder / "复制 Profile_1 1.bin").size(), std::size_t(204340));
  }

  void renameInPlaceRefusesNamesThatWouldMisplaceTheFile() {
    DialogFixture f;
    f.Profiles({"Profile_1.bin", "Profile_3.bin"});
    f.OpenDialog();
    const auto before = f.Files();
    // Each case types over row 0, Profile_1, and must leave files and list as they were, so the
    // next case starts from the same state. Path separators and an empty name share one message.
    const struct {
      const char16_t* typed;
      const char16_t* message;
    } cases[] = {
        {u"../x", u"配置名称不能为空"},  {u"a/b", u"配置名称不能为空"},
        {u"", u"配置名称不能为空"},      {u"Profile_3", u"已有同名的配置文件，请换一个名称\n"},
        {u"x.bin", u"配置名称不能包含“.bin”"},
    };
    for (const auto& c : cases) {
      f.messages.clear();
      f.TypeOverRow(0, QString::fromUtf16(c.typed));
      QCOMPARE(f.messages.size(), std::size_t(1));
      QVERIFY2(f.messages[0].text.startsWith(QString::fromUtf16(c.message)), qPrintable(f.messages[0].text));
      QCOMPARE(f.messages[0].caption, QStringLiteral("配置管理"));
      QCOMPARE(f.Files(), before);
      QCOMPARE(f.Listed(), QStringList({"Profile_1", "Profile_3"}));
    }
    // Where "../x" would have landed: one level above the profile folder, with ".bin" added.
    QVERIFY(!fs::exists(f.folder.parent_path() / "x.bin"));

    f.messages.clear();
    // An acceptable name goes through without a message, and the file moves: the old name is gone.
    f.TypeOverRow(0, QStringLiteral("游戏"));
    QVERIFY(f.messages.empty());
    QVERIFY(fs::exists(f.folder / "游戏.bin"));
    QVERIFY(!fs::exists(f.folder / "Profile_1.bin"));
  }

  void saveExportsAndLoadRefusesAFileThatIsNoProfile() {
    DialogFixture f;
    f.Profiles({"Profile_1.bin"});
    f.OpenDialog();
    f.ctx.config.image.LightEffect() = 7;
    f.Select("Profile_1");
    f.exportFile = f.folder.parent_path() / "export.bin";
    f.MenuCommand(QStringLiteral("保存"));
    // Saving writes the live configuration to two places, the selected profile and the exported
    // file, and both must match it byte for byte.
    const auto live = ProfileBytes(f.ctx.config.image, f.ctx.config.table);
    QVERIFY(FileBytes(f.folder / "Profile_1.bin") == live);
    QVERIFY(FileBytes(*f.exportFile) == live);

    const DeviceImage before = f.ctx.config.image;
    // A path that exists but cannot be a profile. Neither the live image nor the selected profile
    // may change.
    f.importFile = f.folder.parent_path();  // a folder
    f.Select("Profile_1");
    f.MenuCommand(QStringLiteral("加载"));
    QCOMPARE(f.messages.size(), std::size_t(1));
    QVERIFY(f.messages[0].text.startsWith(QStringLiteral("所选文件不是配置文件")));
    QVERIFY(f.ctx.config.image == before);
    QVERIFY(FileBytes(f.folder / "Profile_1.bin") == live);
  }

  // The core's verdicts in words: a program is no profile, an export onto the program's own
  // keymap.bin is refused, and an all-zero profile is loaded as the factory configuration.
  void refusalsAndTheFactoryLoadAreToldInWords() {
    DialogFixture f;
    f.Profiles({"Profile_1.bin"});
    f.OpenDialog();
    const DeviceImage before = f.ctx.config.image;
    f.importFile = fs::path("/usr/bin/true");
    f.Select("Profile_1");
    f.MenuCommand(QStringLiteral("加载"));
    QCOMPARE(f.messages.size(), std::size_t(1));
    QVERIFY2(f.messages[0].text.startsWith(QStringLiteral("所选文件不是配置文件")), qPrintable(f.messages[0].text));
    QVERIFY(f.ctx.config.image == before);

    f.messages.clear();
    const fs::path keymap = f.folder.parent_path() / "keymap.bin";
    // Compared after the refusal, to show that the export did not touch the file.
    const auto keymapBefore = FileBytes(keymap);
    f.exportFile = keymap;
    f.Select("Profile_1");
    f.MenuCommand(QStringLiteral("保存"));
    QCOMPARE(f.messages.size(), std::size_t(1));
    QVERIFY2(f.messages[0].text.startsWith(QStringLiteral("不能导出到本程序自己的文件")), qPrintable(f.messages[0].text));
    QVERIFY(FileBytes(keymap) == keymapBefore);

    f.messages.clear();
    // This load succeeds and still gives a message, because what arrives is the factory
    // configuration and not the file's zeros.
    WriteBytes(f.folder.parent_path() / "zeros.bin", std::vector<char>(7480, 0));
    f.importFile = f.folder.parent_path() / "zeros.bin";
    f.ctx.config.image.LightBrightness() = 0;
    f.Select("Profile_1");
    f.MenuCommand(QStringLiteral("加载"));
    QCOMPARE(f.messages.size(), std::size_t(1));
    QVERIFY2(f.messages[0].text.contains(QStringLiteral("已加载出厂设置")), qPrintable(f.messages[0].text));
    QVERIFY(f.ctx.config.image == FactoryConfiguration().image);
  }

  void aLoadedProfileIsShownAtOnceAndSaveSendsOnlyWhatDiffers() {
    DialogFixture f;
    f.OpenConnected();
    // A profile that differs from the keyboard in its lighting effect and one key's entry.
    Configuration other = f.ctx.config;
    // Always a different effect from the current one: 3 becomes 4, and anything else, such as 5,
    // becomes 3.
    other.image.LightEffect() = static_cast<std::uint8_t>(other.image.LightEffect() == 3 ? 4 : 3);
    const std::size_t esc = 0;
    KeyEntryOf(other.image, esc)[2] = 0x1E;  // Esc gives A
    fs::create_directories(f.folder);
    // The selected profile holds zeros and the imported one the changed configuration, so the
    // checks below show that the imported file was the one loaded.
    WriteBytes(f.folder / "Profile_1.bin", std::vector<char>(7480, 0));
    WriteBytes(f.folder / "Game.bin", ProfileBytes(other.image, other.table));
    const auto enableMask = f.keyboard.Memory().keyEnableMask;

    // Stands in for the dialog's run while the main window handles the click. Open must come
    // before Select, which needs the filled list. The dialog is never shown.
    f.window->SetProfileManagerDialog([&f](const QRect& rect) {
      f.dialog->Open(rect);
      f.Select("Profile_1");
      f.importFile = f.folder / "Game.bin";
      f.dialog->Load();
      f.dialog->accept();
    });
    f.Click(kProfileManagerButton.x(), kProfileManagerButton.y());
    QVERIFY(f.ctx.config.image == other.image);
    QVERIFY(f.ctx.config.changed[esc] != 0);  // the key is marked
    // The load reaches keymap.bin at once, though the keyboard has been sent nothing.
    QVERIFY(f.KeymapFile() == ProfileBytes(other.image, f.ctx.config.table));
    QVERIFY(f.Commands().empty());  // nothing sent before "保存"

    f.Click(kSaveButton.x(), kSaveButton.y());
    // A set drops repeats, so this checks which kinds of command were sent, not how many or in
    // what order. The effect and one key differ, hence lighting and key table; the enable mask
    // does not, and must stay as it was.
    std::set<int> sent;
    for (const auto& [code, param] : f.Commands()) sent.insert(code);
    QCOMPARE(sent, (std::set<int>{command::kSetKeyTable, command::kSetLighting}));
    QVERIFY(f.messages.empty());
    QCOMPARE(f.keyboard.Memory().lightEffect, other.image.LightEffect());
    QVERIFY(f.keyboard.Memory().keyEnableMask == enableMask);
  }

  void withTheFolderInUseNothingChangesAndTheHolderIsNamed() {
    // Shortens the wait for the lock, so that the two refused commands do not hold up the test.
    qputenv("VELMORA_LOCK_WAIT_MS", "50");
    DialogFixture f;
    f.Profiles({"Profile_1.bin"});
    f.OpenDialog();
    const auto files = f.Files();
    {
      // The lock is released at the end of this block, before the files are checked. New and save
      // each meet it, which makes the two messages below.
      HeldFolderLock lock(f.ctx.programFolder);
      QVERIFY(lock.held());
      f.ClickDialog(kNewButton);
      f.Select("Profile_1");
      f.MenuCommand(QStringLiteral("保存"));
    }
    qunsetenv("VELMORA_LOCK_WAIT_MS");
    QCOMPARE(f.messages.size(), std::size_t(2));
    for (const Prompt& told : f.messages) {
      // The process id expected is the test's own.
      QVERIFY2(told.text.contains(QStringLiteral("the configuration is in use by ")) &&
                   told.text.contains(QStringLiteral("(pid %1)").arg(::getpid())),
               qPrintable(told.text));
    }
    QCOMPARE(f.Files(), files);
    QVERIFY(FileBytes(f.folder / "Profile_1.bin") == ProfileImage());
  }

  void saveIsRefusedWhileNoConfigurationWasRead() {
    DialogFixture f;
    f.ctx.configurationRead = false;
    f.Profiles({"Profile_1.bin"});
    f.OpenDialog();
    f.Select("Profile_1");
    // A path is given, so the missing export shows a refusal and not a file dialog left without a
    // choice.
    f.exportFile = f.folder.parent_path() / "export.bin";
    f.MenuCommand(QStringLiteral("保存"));
    QCOMPARE(f.messages.size(), std::size_t(1));
    QVERIFY2(f.messages[0].text.contains(QStringLiteral("请连接键盘")), qPrintable(f.messages[0].text));
    QVERIFY(FileBytes(f.folder / "Profile_1.bin") == ProfileImage());
    QVERIFY(!fs::exists(*f.exportFile));
  }
};

// Creates the application object and runs the private slots as tests. The moc include has to
// follow the class, since Q_OBJECT is used in a source file.
QTEST_MAIN(ProfileManagerDialogTest)
#include "profile_manager_dialog.moc"
