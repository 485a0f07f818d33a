// The in-place edit box of a SkinnedList: an InPlaceEdit over the row the rows opened for editing.
#include <QMouseEvent>

#include "gui/qt/keymap/in_place_edit.h"
#include "gui/qt/macro/skinned_list.h"

namespace velmora::gui {

void SkinnedList::mouseDoubleClickEvent(QMouseEvent* event) {
  QListWidget::mouseDoubleClickEvent(event);
  const int selected = CurSel();
  if (selected < 0 || selected >= count()) return;
  if (!visualItemRect(item(selected)).contains(event->position().toPoint())) return;
  BeginEditSelected();
}

void SkinnedList::OpenEditBox(int row, const std::u16string& text, bool digitsOnly) {
  auto* box = new InPlaceEdit(viewport());
  box->setObjectName(QStringLiteral("listEdit"));
  box->SetDigitsOnly(digitsOnly);
  connect(box, &InPlaceEdit::editHelperDone, this, [this](bool keep) { EndEdit(keep); });
  edit_ = box;
  box->Start(visualItemRect(item(row)), QString::fromStdU16String(text), font());
}

std::u16string SkinnedList::EditBoxText() const { return edit_ ? edit_->text().toStdU16String() : std::u16string(); }

void SkinnedList::CloseEditBox() {
  QLineEdit* box = edit_.data();
  edit_.clear();
  if (!box) return;
  // The box reports its own loss of focus as it goes: the rows have already ended the edit.
  box->hide();
  box->deleteLater();
  viewport()->update();
}

}  // namespace velmora::gui
