// Mouse and keyboard input of the main window: the hit areas, the action table, the key hover
// and key click, the pop-ups' own clicks, and the window drag on empty areas.
#include <memory>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include "core/keymap/assignment.h"
#include "gui/app/app_context.h"
#include "gui/app/desktop_identity.h"
#include "gui/ui/main_window.h"
#include "gui/ui/save_messages.h"
#include "screens/main_window/keyboard_picture.h"

namespace velmora::gui {

using namespace velmora::screens;

void CQuorvelDlg::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    m_state.mouseDown = true;
    // Only a press on an empty place may drag the window: a press on a key or a button that
    // slides off it onto an empty place is still a press on that key or button.
    const QPoint p = event->position().toPoint();
    m_pressOnEmptyPlace = !m_state.effectListOpen && !m_state.responseListOpen &&
                          HitTestButton(m_state, m_ctx.config.image.LightEffect(), p.x(), p.y()) == kAreaNone &&
                          HitTestKey(p.x(), p.y()) == kNoKey;
  }
  QDialog::mousePressEvent(event);
}

void CQuorvelDlg::mouseMoveEvent(QMouseEvent* event) {
  const bool leftHeld = (event->buttons() & Qt::LeftButton) != 0;
  if (!leftHeld) m_state.mouseDown = false;
  if (m_dragging) {
    if (leftHeld) {
      move(event->globalPosition().toPoint() - m_dragAnchor);
      return;
    }
    m_dragging = false;
  }

  const QPoint p = event->position().toPoint();
  const int x = p.x(), y = p.y();
  DeviceImage& image = m_ctx.config.image;
  const auto litRowsBefore = LitListRows();
  if (m_state.effectListOpen) {
    EffectListHover(m_panel, x, y);
  } else if (m_state.responseListOpen) {
    ResponseListHover(m_state, m_panel, x, y);
  }
  // Also a move from a row to no row (past the last row, or beside the list): the highlight of
  // the row left behind must go.
  const bool litRowChanged = LitListRows() != litRowsBefore;

  const bool listOpen = m_state.effectListOpen || m_state.responseListOpen;
  if (m_state.mouseDown && m_pressOnEmptyPlace && !listOpen &&
      HitTestButton(m_state, image.LightEffect(), x, y) == kAreaNone && HitTestKey(x, y) == kNoKey) {
    StartWindowDrag(event->globalPosition().toPoint());
  }

  if (KeyHover(m_ctx.config, m_nLastHoverKey, x, y)) {
    RepaintAll();
  } else if (m_ctx.config.currentKey.index == kNoKey &&
             (HitTestButton(m_state, image.LightEffect(), x, y) != kAreaNone || RowOfOpenListHovered() ||
              litRowChanged)) {
    // Buttons have no hover face, but a list row does, and the window is redrawn over both.
    RepaintAll();
  }
  QDialog::mouseMoveEvent(event);
}

std::pair<std::uint8_t, std::uint8_t> CQuorvelDlg::LitListRows() const {
  // The hover bands reach past the lists' last rows; rows there light up nothing.
  const std::uint8_t effect = m_panel.hoverEffectRow < kEffectCount ? m_panel.hoverEffectRow : kNoRow;
  const std::uint8_t response = m_panel.hoverResponseRow < kResponseRowCount ? m_panel.hoverResponseRow : kNoRow;
  return {effect, response};
}

bool CQuorvelDlg::RowOfOpenListHovered() const {
  if (m_state.effectListOpen && m_panel.hoverEffectRow < kEffectCount) return true;
  if (m_state.responseListOpen && m_panel.hoverResponseRow < kResponseRowCount) return true;
  return false;
}

bool CQuorvelDlg::StartWindowDrag(QPoint globalPoint) {
  // The window system moves the window with the pointer where it can; otherwise the window
  // follows the pointer itself until the button is released.
  if (QWindow* window = windowHandle(); window && window->startSystemMove()) return true;
  m_dragging = true;
  m_dragAnchor = globalPoint - frameGeometry().topLeft();
  return false;
}

void CQuorvelDlg::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QDialog::mouseReleaseEvent(event);
    return;
  }
  if (m_dragging) {
    // The release ends the drag; it is no click.
    m_dragging = false;
    return;
  }
  const QPoint p = event->position().toPoint();
  DeviceImage& image = m_ctx.config.image;
  // An open pop-up takes the whole click and closes.
  if (m_state.effectListOpen) {
    EffectListClick(m_state, image, p.x(), p.y());
  } else if (m_state.responseListOpen) {
    ResponseListClick(m_state, image, p.x(), p.y());
  } else if (m_state.helpOpen) {
    if (const auto row = HelpRowAt(p.x(), p.y())) HelpRowCommand(*row);
    m_state.helpOpen = false;
  } else {
    RunAction(HitTestButton(m_state, image.LightEffect(), p.x(), p.y()));
    KeyClick(p);
  }
  RepaintAll();
  QDialog::mouseReleaseEvent(event);
}

void CQuorvelDlg::RunAction(int area) {
  DeviceImage& image = m_ctx.config.image;
  switch (area) {
    case kAreaHelp: m_state.helpOpen = !m_state.helpOpen; break;
    case kAreaMinimise: m_commands.HideIntoNotificationArea(); break;
    case kAreaClose: m_commands.Close(); break;
    case kAreaEffectBar:
      if (!m_state.lightingFolded) m_state.effectListOpen = true;
      break;
    case kAreaDirectionTop: SetDirection(image, LightDirectionCode::Top); break;
    case kAreaDirectionBottom: SetDirection(image, LightDirectionCode::Bottom); break;
    case kAreaDirectionRight: SetDirection(image, LightDirectionCode::Right); break;
    case kAreaDirectionLeft: SetDirection(image, LightDirectionCode::Left); break;
    case kAreaMacroManager: MacroManagerCommand(); break;
    case kAreaGameModeOn: SetSetting(image, Setting::GameMode, 1); break;
    case kAreaGameModeOff: SetSetting(image, Setting::GameMode, 0); break;
    case kAreaResponseBar: m_state.responseListOpen = true; break;
    case kAreaProfileManager: ProfileManagerCommand(); break;
    case kAreaRestore: m_commands.FactoryReset(); break;
    case kAreaCancel: m_commands.Cancel(); break;
    case kAreaSave: m_commands.Apply(); break;
    case kAreaLightingHeader:
      m_state.lightingFolded = !m_state.lightingFolded;
      RepaintAll();
      break;
    case kAreaGameModeHeader: m_state.gameModeFolded = !m_state.gameModeFolded; break;
    case kAreaResponseHeader: m_state.responseFolded = !m_state.responseFolded; break;
    case kAreaReportHeader:
      m_state.reportFolded = !m_state.reportFolded;
      RepaintAll();
      break;
    case kAreaWinLockOn: SetSetting(image, Setting::WinLock, 1); break;
    case kAreaWinLockOff: SetSetting(image, Setting::WinLock, 0); break;
    default: break;
  }
}

void CQuorvelDlg::KeyClick(QPoint point) {
  if (!m_commands.MayAssignKeyAt(point.x(), point.y())) return;
  if (HitTestKey(point.x(), point.y()) != kNoKey) OnDataFilesChanged();  // the dialog starts from the files as saved
  if (!PrepareKeyClick(m_ctx.config, m_ctx.keyNames, m_ctx.programFolder, point.x(), point.y())) return;
  if (!m_keyAssignmentDialog) return;
  // OK: the choice goes into the key's entry, record and enable bit, and keymap.bin is written.
  if (std::optional<AssignmentRequest> choice = m_keyAssignmentDialog()) m_commands.ApplyKeyChoice(std::move(*choice));
}

void CQuorvelDlg::keyPressEvent(QKeyEvent* event) {
  // Return, Escape and F1 neither close the window nor ask for help.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_F1: event->ignore(); return;
    default: QDialog::keyPressEvent(event);
  }
}

bool CQuorvelDlg::eventFilter(QObject* watched, QEvent* event) {
  // A move over a slider with the button up also ends the "button held" state.
  if (event->type() == QEvent::MouseMove) {
    const auto* move = static_cast<QMouseEvent*>(event);
    if ((move->buttons() & Qt::LeftButton) == 0) m_state.mouseDown = false;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace velmora::gui
