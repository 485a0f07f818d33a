#pragma once
// A key assignment dialog over a program folder of its own (the generated skin linked in), with a
// fake keyboard hook, and choosers and message boxes that tests answer.
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "core/model/key_tables.h"
#include "gui/qt/app/app_context.h"
#include "gui/qt/keymap/fake_key_hook.h"
#include "gui/qt/keymap/key_assignment_dialog.h"
#include "gui/qt/keymap/path_browser.h"

namespace velmora::gui::testing {

// Answers each chooser with the next prepared result and records which rows were asked.
class ScriptedBrowser : public PathBrowser {
 public:
  BrowseResult Browse(int row, QWidget*) override {
    rows.push_back(row);
    if (answers.empty()) return {};
    BrowseResult next = answers.front();
    answers.erase(answers.begin());
    return next;
  }
  std::vector<BrowseResult> answers;
  std::vector<int> rows;
};

class KeyMapFixture {
 public:
  KeyMapFixture() {
    ctx.programFolder = std::filesystem::path(dir.path().toStdString());
    ctx.assetsFolder = ctx.programFolder;
    std::error_code ignored;
    std::filesystem::create_directory_symlink(std::filesystem::path(VELMORA_PROGRAM_DIR) / "png",
                                              ctx.programFolder / "png", ignored);
    RefreshKeyIdentities(ctx.config.table);
    for (std::uint8_t& byte : ctx.config.image.KeyEnableMask()) byte = 0xFF;
    dialog = std::make_unique<KeyAssignmentDialog>(ctx);
    UserPrompts prompts;
    prompts.tell = [this](const QString&, const QString& text) { messages.push_back(text); };
    prompts.askOkCancel = [](const QString&, const QString&) { return true; };
    dialog->SetPrompts(prompts);
    dialog->SetPathBrowser(&browser);
    ctx.keyHook = &hook;
  }

  // A desktop where the program has no hook: nothing is captured.
  void WithoutHook() { ctx.keyHook = nullptr; }

  // Current key k with its default code, then the dialog opened and shown (not modal, so the
  // test can drive it).
  void Open(std::size_t key) {
    ctx.config.currentKey.index = static_cast<std::uint8_t>(key);
    ctx.config.currentKey.defaultVk = kKeys[key].defaultVk;
    ctx.config.currentKey.deviceCode = ctx.keyNames.Code(kKeys[key].defaultVk);
    dialog->setResult(-1);
    dialog->Open();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->activateWindow();
    QCoreApplication::processEvents();
  }

  KeyActionRecord& Record(std::size_t key) { return ctx.config.table[key]; }
  const AssignmentRequest& Request() const { return dialog->Request(); }

  void Click(int x, int y) {
    QTest::mouseClick(dialog.get(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    QCoreApplication::processEvents();
  }
  void ClickTab(int page) { Click(40 + 81 * page, 45); }
  void ClickSave() { Click(284, 257); }
  void ClickCancel() { Click(230, 257); }
  void ClickDisableBox() { Click(24, 255); }
  void ClickAdvanced(int row, int part) {  // part: 0 check box, 3 browse
    const int y0 = 68 + 30 * row;
    Click(part == 0 ? 20 : 280, y0 + 8);
  }
  // Gives the box the focus as a click would.
  void FocusBox(QLineEdit* box) {
    box->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
  }

  bool Closed() const { return !dialog->isVisible(); }
  bool ClosedWithOk() const { return Closed() && dialog->result() == QDialog::Accepted; }

  QTemporaryDir dir;
  AppContext ctx;
  ScriptedBrowser browser;
  FakeKeyHook hook;  // outlives the dialog, which lets go of it when destroyed
  std::unique_ptr<KeyAssignmentDialog> dialog;
  std::vector<QString> messages;
};

}  // namespace velmora::gui::testing
