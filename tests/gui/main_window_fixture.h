#pragma once
// A main window built the way the application builds it, over a program folder of its own (with
// the generated skin linked in), with prompts that answer at once and record what was asked.
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include "core/keymap/assignment.h"

#include "core/model/data_files.h"
#include "gui/qt/app/app_context.h"
#include "gui/qt/ui/bitmap_slider_widget.h"
#include "screens/main_window/key_rects.h"
#include "gui/qt/ui/main_window.h"

namespace velmora::gui::testing {

using namespace velmora::screens;

struct Prompt {
  QString caption;
  QString text;
  bool cancelIsDefault = false;  // asked with Cancel as the default button
};

class MainWindowFixture {
 public:
  MainWindowFixture() {
    ctx.programFolder = std::filesystem::path(dir.path().toStdString());
    ctx.assetsFolder = ctx.programFolder;
    std::error_code ignored;
    std::filesystem::create_directory_symlink(std::filesystem::path(VELMORA_PROGRAM_DIR) / "png",
                                              ctx.programFolder / "png", ignored);
  }

  bool HasSkin() const { return std::filesystem::exists(ctx.programFolder / "png" / "main.png"); }

  // The window's start-up steps, keymap.bin loaded (or created) and the synced copies taken, and
  // the window shown. The image counts as read (a test of an unread one clears ctx.configurationRead).
  void Open() {
    window = std::make_unique<MainWindow>(ctx);
    UserPrompts prompts;
    prompts.askOkCancel = [this](const QString& caption, const QString& text) {
      questions.push_back({caption, text});
      return answerOk;
    };
    prompts.askOkCancelDefaultCancel = [this](const QString& caption, const QString& text) {
      questions.push_back({caption, text, true});
      return answerOk;
    };
    prompts.tell = [this](const QString& caption, const QString& text) { messages.push_back({caption, text}); };
    window->SetPrompts(std::move(prompts));
    window->SetKeyAssignmentDialog([this]() -> std::optional<AssignmentRequest> {
      assignedKeys.push_back(ctx.config.currentKey.index);
      if (!assignmentOk) return std::nullopt;
      return request;
    });
    window->PlaceSlidersAtStart();
    window->SizeToSkin();
    if (!HasSkin()) window->setFixedSize(1000, 650);
    window->InitLightingSliders();
    window->InitReportRateSlider();
    window->ClosePopups();
    LoadKeymap(ctx.programFolder, ctx.config, KeymapLoadMode::Normal);
    RefreshKeyIdentities(ctx.config.table);
    ctx.config.TakeSyncedCopies();
    ctx.configurationRead = true;  // keymap.bin holds a whole image (it was made from this one)
    window->MoveSlidersToImage();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
  }

  void Click(int x, int y) {
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    QCoreApplication::processEvents();
  }
  void Press(int x, int y) { Send(QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton, Qt::LeftButton); }
  void Release(int x, int y) { Send(QEvent::MouseButtonRelease, QPoint(x, y), Qt::LeftButton, Qt::NoButton); }
  // A mouse move with the left button held or not.
  void Move(int x, int y, bool leftHeld = false) {
    Send(QEvent::MouseMove, QPoint(x, y), Qt::NoButton, leftHeld ? Qt::LeftButton : Qt::NoButton);
  }

  // The centre of key k in window pixels.
  static QPoint KeyCentre(std::size_t k) {
    const KeyRect& r = kKeyRects[k];
    return QPoint(kKeyboardPictureX + (r.left + r.right) / 2, kKeyboardPictureY + (r.top + r.bottom) / 2);
  }

  BitmapSliderWidget* Slider(int id) const { return window->Slider(id); }
  const MainWindowState& State() const { return window->State(); }
  DeviceImage& Image() { return ctx.config.image; }

  QTemporaryDir dir;
  AppContext ctx;
  std::unique_ptr<MainWindow> window;
  bool answerOk = true;
  std::vector<Prompt> questions;
  std::vector<Prompt> messages;
  std::vector<std::uint8_t> assignedKeys;  // current key each time the key assignment dialog ran
  bool assignmentOk = false;               // how the key assignment dialog closes
  AssignmentRequest request;               // what it hands back when it closes with OK

 private:
  void Send(QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
    const QPointF global = window->mapToGlobal(QPointF(local));
    QMouseEvent event(type, QPointF(local), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &event);
  }
};

}  // namespace velmora::gui::testing
