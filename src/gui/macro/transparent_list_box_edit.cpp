// In-place editing of CTransparentListBox rows with a CEditHelper box.
#include <QDebug>
#include <QMouseEvent>

#include "core/macro/step_editing.h"
#include "gui/keymap/edit_helper.h"
#include "gui/macro/transparent_list_box.h"

namespace velmora::gui {

namespace {

const QString kDelaySuffix = QStringLiteral(" ms");

// The digits of a delay box as a number; a value too large for 64 bits stays the largest.
std::uint64_t ReadDelay(const QString& text) {
  std::uint64_t value = 0;
  for (const QChar c : text) {
    if (!c.isDigit()) break;
    const std::uint64_t digit = static_cast<std::uint64_t>(c.digitValue());
    // Tests before multiplying, so the sum cannot wrap: with 1844674407370955161 read so far, a
    // digit 5 gives exactly UINT64_MAX, while a 6 fails the test and returns it early.
    if (value > (UINT64_MAX - digit) / 10) return UINT64_MAX;
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace

void CTransparentListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  QListWidget::mouseDoubleClickEvent(event);
  const int selected = CurSel();
  if (selected < 0) return;
  // The click must lie on the selected row, so one on the blank space below the rows opens
  // nothing.
  if (!visualItemRect(item(selected)).contains(event->position().toPoint())) return;
  BeginEditSelected();
}

bool CTransparentListBox::BeginEditSelected() {
  const int selected = CurSel();
  if (selected < 0) return false;
  // Press and release rows, and rows without a kind, cannot be edited.
  if (m_nMode == kModeSteps && StepRowKind(selected) != RowKind::Delay) return false;
  EndEdit(true);
  emit listEditBegin();
  OpenEditBox(selected);
  return true;
}

void CTransparentListBox::OpenEditBox(int index) {
  auto* box = new CEditHelper(viewport());
  box->setObjectName(QStringLiteral("listEdit"));
  QString text = GetText(index);
  if (m_nMode == kModeSteps) {
    text.remove(kDelaySuffix);
    box->SetDigitsOnly(true);
  }
  connect(box, &CEditHelper::editHelperDone, this, [this](bool keep) { EndEdit(keep); });
  m_edit = box;
  // m_nStartIndex keeps the row where the edit began; m_iItemBeingEdited changes if the renamed
  // row is placed elsewhere.
  m_iItemBeingEdited = m_nStartIndex = index;
  box->Start(visualItemRect(item(index)), text, font());
}

void CTransparentListBox::EndEdit(bool keep) {
  // The box reports its loss of focus while it is being closed; only the first end counts.
  if (!m_edit || m_bEnding) return;
  m_bEnding = true;
  QLineEdit* box = m_edit.data();
  if (keep && m_iItemBeingEdited != -1 && m_iItemBeingEdited < count()) {
    const int index = m_iItemBeingEdited;
    const QString oldText = GetText(index);
    QString newText = box->text();
    bool accepted = true;
    if (m_nMode == kModeSteps) {
      const std::uint32_t delay = ClampEditedDelay(ReadDelay(newText));
      newText = QString::number(delay) + kDelaySuffix;
      // In step mode the signal carries the row and the delay, and goes out even when the text is
      // unchanged. In profile mode, further down, it carries the old and new row and follows only
      // an accepted change.
      emit listEditEnd(index, static_cast<int>(delay));
    } else if (m_textCheck) {
      accepted = m_textCheck(oldText, newText);
    }
    if (accepted && newText != oldText) {
      const quintptr data = GetItemData(index);
      {
        const QSignalBlocker quiet(this);
        delete takeItem(index);
      }
      // With A, B, C sorted, renaming row 0 to D removes A and places D at 2, so the profile
      // signal is (0, 2).
      const int placed = m_bSorted ? AddString(newText, data) : InsertString(index, newText, data);
      if (m_nMode == kModeSteps) SetStepRowKind(placed, RowKind::Delay);
      m_iItemBeingEdited = placed;
      SetCurSel(placed);
      if (m_bNotify) emit listEditRenamed(placed, oldText, m_nStartIndex);
      if (m_nMode == kModeProfiles) emit listEditEnd(m_nStartIndex, placed);
    }
  }
  m_iItemBeingEdited = -1;
  m_edit.clear();
  box->hide();
  // Deletion is deferred because this method can be running inside the box's own editHelperDone
  // signal.
  box->deleteLater();
  m_bEnding = false;
  viewport()->update();
}

}  // namespace velmora::gui
