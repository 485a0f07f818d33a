// In-place editing of SkinnedList rows with a InPlaceEdit box.
#include <QDebug>
#include <QMouseEvent>

#include "core/macro/step_editing.h"
#include "gui/qt/keymap/in_place_edit.h"
#include "gui/qt/macro/skinned_list.h"

namespace velmora::gui {

namespace {

const QString kDelaySuffix = QStringLiteral(" ms");

// The digits of a delay box as a number; a value too large for 64 bits stays the largest.
std::uint64_t ReadDelay(const QString& text) {
  std::uint64_t value = 0;
  for (const QChar c : text) {
    if (!c.isDigit()) break;
    const std::uint64_t digit = static_cast<std::uint64_t>(c.digitValue());
    if (value > (UINT64_MAX - digit) / 10) return UINT64_MAX;
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace

void SkinnedList::mouseDoubleClickEvent(QMouseEvent* event) {
  QListWidget::mouseDoubleClickEvent(event);
  const int selected = CurSel();
  if (selected < 0) return;
  if (!visualItemRect(item(selected)).contains(event->position().toPoint())) return;
  BeginEditSelected();
}

bool SkinnedList::BeginEditSelected() {
  const int selected = CurSel();
  if (selected < 0) return false;
  if (mode_ == kModeSteps && StepRowKind(selected) != RowKind::Delay) return false;
  EndEdit(true);
  emit listEditBegin();
  OpenEditBox(selected);
  return true;
}

void SkinnedList::OpenEditBox(int index) {
  auto* box = new InPlaceEdit(viewport());
  box->setObjectName(QStringLiteral("listEdit"));
  QString text = GetText(index);
  if (mode_ == kModeSteps) {
    text.remove(kDelaySuffix);
    box->SetDigitsOnly(true);
  }
  connect(box, &InPlaceEdit::editHelperDone, this, [this](bool keep) { EndEdit(keep); });
  edit_ = box;
  itemBeingEdited_ = startIndex_ = index;
  box->Start(visualItemRect(item(index)), text, font());
}

void SkinnedList::EndEdit(bool keep) {
  // The box reports its loss of focus while it is being closed; only the first end counts.
  if (!edit_ || ending_) return;
  ending_ = true;
  QLineEdit* box = edit_.data();
  if (keep && itemBeingEdited_ != -1 && itemBeingEdited_ < count()) {
    const int index = itemBeingEdited_;
    const QString oldText = GetText(index);
    QString newText = box->text();
    bool accepted = true;
    if (mode_ == kModeSteps) {
      const std::uint32_t delay = ClampEditedDelay(ReadDelay(newText));
      newText = QString::number(delay) + kDelaySuffix;
      emit listEditEnd(index, static_cast<int>(delay));
    } else if (textCheck_) {
      accepted = textCheck_(oldText, newText);
    }
    if (accepted && newText != oldText) {
      const quintptr data = GetItemData(index);
      {
        const QSignalBlocker quiet(this);
        delete takeItem(index);
      }
      const int placed = sorted_ ? AddString(newText, data) : InsertString(index, newText, data);
      if (mode_ == kModeSteps) SetStepRowKind(placed, RowKind::Delay);
      itemBeingEdited_ = placed;
      SetCurSel(placed);
      if (notify_) emit listEditRenamed(placed, oldText, startIndex_);
      if (mode_ == kModeProfiles) emit listEditEnd(startIndex_, placed);
    }
  }
  itemBeingEdited_ = -1;
  edit_.clear();
  box->hide();
  box->deleteLater();
  ending_ = false;
  viewport()->update();
}

}  // namespace velmora::gui
