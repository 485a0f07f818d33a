#pragma once
// InPlaceEdit: the in-place edit box that skinned lists open over an item to rename it or to
// change a delay. It reports the end of editing to its owner through editHelperDone
// (WM_EDITHELPER_DONE), synchronously:
//   - Enter released: keep the new text (true);
//   - Escape released: discard it (false);
//   - the box lost the focus: keep (true).
// Several notifications can follow each other (Enter, then the focus leaving the closed box):
// the owner acts only while it still has an edit open, and deletes the box itself (deleteLater,
// as the notification comes from inside the box).
//
//   auto* edit = new InPlaceEdit(list);
//   connect(edit, &InPlaceEdit::editHelperDone, list, [list](bool keep) { list->EndEdit(keep); });
//   edit->SetDigitsOnly(true);                  // delay rows
//   edit->Start(itemRect, text, list->font());  // shown, all text selected, focused
//
// Enter and Escape never reach the dialog around the box, so they never close it.
#include <QLineEdit>

namespace velmora::gui {

class InPlaceEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit InPlaceEdit(QWidget* parent = nullptr);

  // Opens the box over an item's rectangle (2 pixels taller above and below) with its text,
  // all of it selected, and the focus.
  void Start(const QRect& itemRect, const QString& text, const QFont& font);
  // Only the digits 0..9 can be typed.
  void SetDigitsOnly(bool on);

 signals:
  void editHelperDone(bool keep);  // WM_EDITHELPER_DONE: true keep, false discard

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace velmora::gui
