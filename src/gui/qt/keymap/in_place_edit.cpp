/*
 * The line edit handles each key first; then a release of Enter or Escape, or the loss of focus,
 * becomes one keep-or-discard signal, and closing the box is left to the receiver.
 */
#include "gui/qt/keymap/in_place_edit.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace velmora::gui {

namespace {

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

InPlaceEdit::InPlaceEdit(QWidget* parent) : QLineEdit(parent) { setFrame(true); }

void InPlaceEdit::Start(const QRect& itemRect, const QString& text, const QFont& font) {
  setFont(font);
  setGeometry(itemRect.adjusted(0, -2, 0, 2));
  setText(text);
  selectAll();
  show();
  setFocus(Qt::OtherFocusReason);
}

void InPlaceEdit::SetDigitsOnly(bool on) {
  if (!on) {
    setValidator(nullptr);
    return;
  }
  // The star also matches an empty text, so the box can be cleared and the owner can receive no
  // digits at all.
  static const QRegularExpression kDigits(QStringLiteral("[0-9]*"));
  setValidator(new QRegularExpressionValidator(kDigits, this));
}

void InPlaceEdit::keyPressEvent(QKeyEvent* event) {
  QLineEdit::keyPressEvent(event);
  // A dialog would take an Enter or Escape the box leaves alone as its OK or Cancel.
  if (IsEnter(event->key()) || event->key() == Qt::Key_Escape) event->accept();
}

void InPlaceEdit::keyReleaseEvent(QKeyEvent* event) {
  // A held key can deliver repeated releases; only the real one ends the edit.
  if (!event->isAutoRepeat()) {
    if (IsEnter(event->key())) emit editHelperDone(true);
    else if (event->key() == Qt::Key_Escape) emit editHelperDone(false);
  }
  QLineEdit::keyReleaseEvent(event);
}

void InPlaceEdit::focusOutEvent(QFocusEvent* event) {
  // Sent before the base class handles the event, so receivers run while the focus change is still
  // in progress.
  emit editHelperDone(true);
  QLineEdit::focusOutEvent(event);
}

}  // namespace velmora::gui
