// Mouse and keyboard input of the main window: the hit areas, the action table, the key hover
// and key click, the pop-ups' own clicks, and the window drag on empty areas.
#include <memory>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include "core/keymap/assignment.h"
#include "gui/qt/app/app_context.h"
#include "gui/qt/app/desktop_identity.h"
#include "gui/qt/ui/main_window.h"
#include "gui/qt/ui/save_messages.h"
#include "screens/main_window/keyboard_picture.h"

namespace velmora::gui {

using namespace velmora::screens;

void MainWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    state_.mouseDown = true;
    // Only a press on an empty place may drag the window: a press on a key or a button that
    // slides off it onto an empty place is still a press on that key or button.
    const QPoint p = event->position().toPoint();
    pressOnEmptyPlace_ = !state_.effectListOpen && !state_.responseListOpen &&
                          HitTestButton(state_, ctx_.config.image.LightEffect(), p.x(), p.y()) == kAreaNone &&
                          HitTestKey(p.x(), p.y()) == kNoKey;
  }
  QDialog::mousePressEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  const bool leftHeld = (event->buttons() & Qt::LeftButton) != 0;
  if (!leftHeld) state_.mouseDown = false;
  if (dragging_) {
    if (leftHeld) {
      move(event->globalPosition().toPoint() - dragAnchor_);
      return;
    }
    dragging_ = false;
  }

  const QPoint p = event->position().toPoint();
  const int x = p.x(), y = p.y();
  DeviceImage& image = ctx_.config.image;
  const auto litRowsBefore = LitListRows();
  if (state_.effectListOpen) {
    EffectListHover(panel_, x, y);
  } else if (state_.responseListOpen) {
    ResponseListHover(state_, panel_, x, y);
  }
  // Also a move from a row to no row (past the last row, or beside the list): the highlight of
  // the row left behind must go.
  const bool litRowChanged = LitListRows() != litRowsBefore;

  const bool listOpen = state_.effectListOpen || state_.responseListOpen;
  if (state_.mouseDown && pressOnEmptyPlace_ && !listOpen &&
      HitTestButton(state_, image.LightEffect(), x, y) == kAreaNone && HitTestKey(x, y) == kNoKey) {
    StartWindowDrag(event->globalPosition().toPoint());
  }

  if (KeyHover(ctx_.config, lastHoverKey_, x, y)) {
    RepaintAll();
  } else if (ctx_.config.currentKey.index == kNoKey &&
             (HitTestButton(state_, image.LightEffect(), x, y) != kAreaNone || RowOfOpenListHovered() ||
              litRowChanged)) {
    // Buttons have no hover face, but a list row does, and the window is redrawn over both.
    RepaintAll();
  }
  QDialog::mouseMoveEvent(event);
}

std::pair<std::uint8_t, std::uint8_t> MainWindow::LitListRows() const {
  // The hover bands reach past the lists' last rows; rows there light up nothing.
  const std::uint8_t effect = panel_.hoverEffectRow < kEffectCount ? panel_.hoverEffectRow : kNoRow;
  const std::uint8_t response = panel_.hoverResponseRow < kResponseRowCount ? panel_.hoverResponseRow : kNoRow;
  return {effect, response};
}

bool MainWindow::RowOfOpenListHovered() const {
  if (state_.effectListOpen && panel_.hoverEffectRow < kEffectCount) return true;
  if (state_.responseListOpen && panel_.hoverResponseRow < kResponseRowCount) return true;
  return false;
}

bool MainWindow::StartWindowDrag(QPoint globalPoint) {
  // The window system moves the window with the pointer where it can; otherwise the window
  // follows the pointer itself until the button is released.
  if (QWindow* window = windowHandle(); window && window->startSystemMove()) return true;
  dragging_ = true;
  dragAnchor_ = globalPoint - frameGeometry().topLeft();
  return false;
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QDialog::mouseReleaseEvent(event);
    return;
  }
  if (dragging_) {
    // The release ends the drag; it is no click.
    dragging_ = false;
    return;
  }
  const QPoint p = event->position().toPoint();
  DeviceImage& image = ctx_.config.image;
  // An open pop-up takes the whole click and closes.
  if (state_.effectListOpen) {
    EffectListClick(state_, image, p.x(), p.y());
  } else if (state_.responseListOpen) {
    ResponseListClick(state_, image, p.x(), p.y());
  } else if (state_.helpOpen) {
    if (const auto row = HelpRowAt(p.x(), p.y())) HelpRowCommand(*row);
    state_.helpOpen = false;
  } else {
    RunAction(HitTestButton(state_, image.LightEffect(), p.x(), p.y()));
    KeyClick(p);
  }
  RepaintAll();
  QDialog::mouseReleaseEvent(event);
}

void MainWindow::RunAction(int area) {
  DeviceImage& image = ctx_.config.image;
  switch (area) {
    case kAreaHelp: state_.helpOpen = !state_.helpOpen; break;
    case kAreaMinimise: commands_.HideIntoNotificationArea(); break;
    case kAreaClose: commands_.Close(); break;
    case kAreaEffectBar:
      if (!state_.lightingFolded) state_.effectListOpen = true;
      break;
    case kAreaDirectionTop: SetDirection(image, LightDirectionCode::Top); break;
    case kAreaDirectionBottom: SetDirection(image, LightDirectionCode::Bottom); break;
    case kAreaDirectionRight: SetDirection(image, LightDirectionCode::Right); break;
    case kAreaDirectionLeft: SetDirection(image, LightDirectionCode::Left); break;
    case kAreaMacroManager: MacroManagerCommand(); break;
    case kAreaGameModeOn: SetSetting(image, Setting::GameMode, 1); break;
    case kAreaGameModeOff: SetSetting(image, Setting::GameMode, 0); break;
    case kAreaResponseBar: state_.responseListOpen = true; break;
    case kAreaProfileManager: ProfileManagerCommand(); break;
    case kAreaRestore: commands_.FactoryReset(); break;
    case kAreaCancel: commands_.Cancel(); break;
    case kAreaSave: commands_.Apply(); break;
    case kAreaLightingHeader:
      state_.lightingFolded = !state_.lightingFolded;
      RepaintAll();
      break;
    case kAreaGameModeHeader: state_.gameModeFolded = !state_.gameModeFolded; break;
    case kAreaResponseHeader: state_.responseFolded = !state_.responseFolded; break;
    case kAreaReportHeader:
      state_.reportFolded = !state_.reportFolded;
      RepaintAll();
      break;
    case kAreaWinLockOn: SetSetting(image, Setting::WinLock, 1); break;
    case kAreaWinLockOff: SetSetting(image, Setting::WinLock, 0); break;
    default: break;
  }
}

void MainWindow::KeyClick(QPoint point) {
  if (!commands_.MayAssignKeyAt(point.x(), point.y())) return;
  if (HitTestKey(point.x(), point.y()) != kNoKey) OnDataFilesChanged();  // the dialog starts from the files as saved
  if (!PrepareKeyClick(ctx_.config, ctx_.keyNames, ctx_.programFolder, point.x(), point.y())) return;
  if (!keyAssignmentDialog_) return;
  // OK: the choice goes into the key's entry, record and enable bit, and keymap.bin is written.
  if (std::optional<AssignmentRequest> choice = keyAssignmentDialog_()) commands_.ApplyKeyChoice(std::move(*choice));
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Return, Escape and F1 neither close the window nor ask for help.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_F1: event->ignore(); return;
    default: QDialog::keyPressEvent(event);
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // A move over a slider with the button up also ends the "button held" state.
  if (event->type() == QEvent::MouseMove) {
    const auto* move = static_cast<QMouseEvent*>(event);
    if ((move->buttons() & Qt::LeftButton) == 0) state_.mouseDown = false;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace velmora::gui
