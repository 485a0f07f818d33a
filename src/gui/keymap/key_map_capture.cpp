// The key assignment dialog's key capture: keys reported by the hook fill the single-key box or
// the combination box, the focus of a box chooses between them, and typed keys are kept from the
// boxes and from the dialog's own Enter and Escape handling.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "gui/app/app_context.h"
#include "gui/keymap/key_map_dialog.h"

namespace velmora::gui {

namespace {
constexpr char16_t kJoin[] = u"+ ";
}

void CKeyMap::ClearCaptured() { request_.capturedKeys.fill(0); }

QString CKeyMap::CapturedNames(int count) const {
  const auto& keys = request_.capturedKeys;
  QString text;
  for (int i = 0; i < count; ++i) {
    if (keys[i] == 0) continue;
    if (!text.isEmpty()) text += QString::fromUtf16(kJoin);
    text += QString::fromStdU16String(m_ctx.keyNames.Name(keys[i]));
  }
  return text;
}

void CKeyMap::OnHookedKey(int vk) {
  if (!m_bHookInstalled || vk <= 0 || vk > 255) return;
  AssignmentRequest& request = request_;
  const auto code = static_cast<std::uint8_t>(vk);
  if (request.choice == AssignmentChoice::SingleKey) {
    request.capturedKeys[0] = code;
    request.count = 1;
    m_pSingleKey->setText(QString::fromStdU16String(m_ctx.keyNames.Name(code)));
    m_pSingleKey->end(false);
  } else if (request.choice == AssignmentChoice::Combination) {
    // A fourth key starts a new combination.
    if (request.count >= kMaxCombinationKeys) {
      request.count = 0;
      ClearCaptured();
      m_pCombination->clear();
    }
    request.capturedKeys[request.count] = code;
    m_pCombination->setText(CapturedNames(request.count + 1));
    m_pCombination->end(false);
    ++request.count;
  }
}

void CKeyMap::OnSingleKeyFocus() {
  AssignmentRequest& request = request_;
  if (m_bFirstFocus && request.choice == AssignmentChoice::SingleKey) {
    m_bFirstFocus = false;
    return;
  }
  request.choice = AssignmentChoice::SingleKey;
  request.count = 0;
  ClearCaptured();
  m_pCombination->clear();
}

void CKeyMap::OnCombinationFocus() {
  AssignmentRequest& request = request_;
  if (m_bFirstFocus && request.choice == AssignmentChoice::Combination) {
    m_bFirstFocus = false;
    return;
  }
  request.choice = AssignmentChoice::Combination;
  request.count = 0;
  ClearCaptured();
  m_pSingleKey->clear();
}

bool CKeyMap::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn: {
      // Focus that comes back with the window (after switching windows or a message box) is no
      // choice of the user's and keeps what was captured.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      if (watched == m_pSingleKey) OnSingleKeyFocus();
      if (watched == m_pCombination) OnCombinationFocus();
      break;
    }
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
      // While the hook captures, typed keys are for the hook alone.
      if (m_bHookInstalled) return true;
      break;
    default: break;
  }
  return QDialog::eventFilter(watched, event);
}

void CKeyMap::keyPressEvent(QKeyEvent* event) {
  if (m_bHookInstalled) return;
  // Enter and Escape reach the focused control but never close the dialog.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->accept(); return;
    default: QDialog::keyPressEvent(event);
  }
}

}  // namespace velmora::gui
