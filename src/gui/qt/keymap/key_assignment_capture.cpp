// The key assignment dialog's key capture: keys reported by the hook fill the single-key box or
// the combination box, the focus of a box chooses between them, and typed keys are kept from the
// boxes and from the dialog's own Enter and Escape handling.
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "gui/qt/app/app_context.h"
#include "gui/qt/keymap/key_assignment_dialog.h"

namespace velmora::gui {

using namespace velmora::screens;

namespace {
constexpr char16_t kJoin[] = u"+ ";
}

void KeyAssignmentDialog::ClearCaptured() { request_.capturedKeys.fill(0); }

QString KeyAssignmentDialog::CapturedNames(int count) const {
  const auto& keys = request_.capturedKeys;
  QString text;
  for (int i = 0; i < count; ++i) {
    if (keys[i] == 0) continue;
    if (!text.isEmpty()) text += QString::fromUtf16(kJoin);
    text += QString::fromStdU16String(ctx_.keyNames.Name(keys[i]));
  }
  return text;
}

void KeyAssignmentDialog::OnHookedKey(int vk) {
  if (!hookInstalled_ || vk <= 0 || vk > 255) return;
  AssignmentRequest& request = request_;
  const auto code = static_cast<std::uint8_t>(vk);
  if (request.choice == AssignmentChoice::SingleKey) {
    request.capturedKeys[0] = code;
    request.count = 1;
    singleKey_->setText(QString::fromStdU16String(ctx_.keyNames.Name(code)));
    singleKey_->end(false);
  } else if (request.choice == AssignmentChoice::Combination) {
    // A fourth key starts a new combination.
    if (request.count >= kMaxCombinationKeys) {
      request.count = 0;
      ClearCaptured();
      combination_->clear();
    }
    request.capturedKeys[request.count] = code;
    combination_->setText(CapturedNames(request.count + 1));
    combination_->end(false);
    ++request.count;
  }
}

void KeyAssignmentDialog::OnSingleKeyFocus() {
  AssignmentRequest& request = request_;
  if (firstFocus_ && request.choice == AssignmentChoice::SingleKey) {
    firstFocus_ = false;
    return;
  }
  request.choice = AssignmentChoice::SingleKey;
  request.count = 0;
  ClearCaptured();
  combination_->clear();
}

void KeyAssignmentDialog::OnCombinationFocus() {
  AssignmentRequest& request = request_;
  if (firstFocus_ && request.choice == AssignmentChoice::Combination) {
    firstFocus_ = false;
    return;
  }
  request.choice = AssignmentChoice::Combination;
  request.count = 0;
  ClearCaptured();
  singleKey_->clear();
}

bool KeyAssignmentDialog::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn: {
      // Focus that comes back with the window (after switching windows or a message box) is no
      // choice of the user's and keeps what was captured.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      if (watched == singleKey_) OnSingleKeyFocus();
      if (watched == combination_) OnCombinationFocus();
      break;
    }
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
      // While the hook captures, typed keys are for the hook alone.
      if (hookInstalled_) return true;
      break;
    default: break;
  }
  return QDialog::eventFilter(watched, event);
}

void KeyAssignmentDialog::keyPressEvent(QKeyEvent* event) {
  if (hookInstalled_) return;
  // Enter and Escape reach the focused control but never close the dialog.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->accept(); return;
    default: QDialog::keyPressEvent(event);
  }
}

}  // namespace velmora::gui
