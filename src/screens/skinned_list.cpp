/*
 * Keeps the rows, the selection and the row being edited in step through inserts, removals and
 * edits, and tells the view of each. Insert and Remove shift selected_ and editRow_, where -1
 * means none. An edit runs from BeginEditSelected to EndEdit, which checks or clamps the typed
 * text and puts the row back through Add or Insert. The owner's callbacks may change the list
 * themselves, so an edit looks at the rows again after calling them.
 */
#include "screens/skinned_list.h"

#include <cstdint>
#include <string>

#include "core/macro/macro_list.h"
#include "core/macro/step_editing.h"

namespace velmora::screens {

namespace {

constexpr std::u16string_view kDelaySuffix = u" ms";
constexpr std::u16string_view kPressSuffix = u"dn";
constexpr std::u16string_view kReleaseSuffix = u"up";
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kWhite{255, 255, 255};

std::u16string WithoutSuffix(std::u16string text, std::u16string_view suffix) {
  if (text.size() >= suffix.size() && std::u16string_view(text).substr(text.size() - suffix.size()) == suffix)
    text.resize(text.size() - suffix.size());
  return text;
}

std::u16string DelayText(std::uint32_t delayMs) {
  const std::string digits = std::to_string(delayMs);
  return std::u16string(digits.begin(), digits.end()) + std::u16string(kDelaySuffix);
}

}  // namespace

// Stops at the first character that is not a digit: "12x" gives 12, and an empty text gives 0.
std::uint64_t ReadTypedDelay(const std::u16string& text) {
  std::uint64_t value = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') break;
    const auto digit = static_cast<std::uint64_t>(c - u'0');
    // Tested before multiplying, because the product would wrap: 1844674407370955161 followed by 5
    // is exactly the maximum and passes, followed by 6 it returns the maximum.
    if (value > (UINT64_MAX - digit) / 10) return UINT64_MAX;
    value = value * 10 + digit;
  }
  return value;
}

// ---- rows ------------------------------------------------------------------------------------

int SkinnedListRows::Add(const std::u16string& text, std::uintptr_t data) {
  int index = Count();
  if (sorted_) {
    // Passes every row the new text does not sort before, so "b" added to "a", "B", "c" gets index
    // 2.
    index = 0;
    while (index < Count() && !MacroNameLess(text, rows_[static_cast<std::size_t>(index)].text)) ++index;
  }
  return Insert(index, text, data);
}

int SkinnedListRows::Insert(int index, const std::u16string& text, std::uintptr_t data) {
  // A negative index appends too.
  if (index < 0 || index > Count()) index = Count();
  rows_.insert(rows_.begin() + index, ListRow{text, data, std::nullopt});
  // A row at or after the insertion point moves down by one: with row 2 selected, an insert at 2
  // makes it 3. The index is at least 0 here, so -1 stays -1.
  if (selected_ >= index) ++selected_;
  if (editRow_ >= index) ++editRow_;
  if (view_) view_->RowInserted(index);
  return index;
}

int SkinnedListRows::AddStepRow(const StepRow& row) {
  const int index = Insert(Count(), row.text);
  rows_[static_cast<std::size_t>(index)].kind = row.kind;
  return index;
}

void SkinnedListRows::Remove(int index) {
  if (!ValidIndex(index)) return;
  // Ends the edit while its row still exists; this also sets editRow_ to -1, so the shift below
  // leaves it alone.
  if (index == editRow_) EndEdit(false);
  rows_.erase(rows_.begin() + index);
  // Removing the selected row leaves nothing selected; no neighbour takes over, and the owner is
  // not told.
  if (selected_ == index) selected_ = -1;
  else if (selected_ > index) --selected_;
  if (editRow_ > index) --editRow_;
  if (view_) view_->RowRemoved(index);
}

void SkinnedListRows::Clear() {
  EndEdit(false);
  rows_.clear();
  selected_ = -1;
  if (view_) view_->RowsCleared();
}

std::u16string SkinnedListRows::Text(int index) const {
  return ValidIndex(index) ? rows_[static_cast<std::size_t>(index)].text : std::u16string();
}

std::uintptr_t SkinnedListRows::Data(int index) const {
  return ValidIndex(index) ? rows_[static_cast<std::size_t>(index)].data : 0;
}

std::optional<RowKind> SkinnedListRows::Kind(int index) const {
  return ValidIndex(index) ? rows_[static_cast<std::size_t>(index)].kind : std::nullopt;
}

void SkinnedListRows::SetKind(int index, RowKind kind) {
  if (ValidIndex(index)) rows_[static_cast<std::size_t>(index)].kind = kind;
}

std::vector<std::u16string> SkinnedListRows::Texts() const {
  std::vector<std::u16string> texts;
  texts.reserve(rows_.size());
  for (const ListRow& row : rows_) texts.push_back(row.text);
  return texts;
}

// ---- selection -------------------------------------------------------------------------------

void SkinnedListRows::Select(int index) {
  selected_ = ValidIndex(index) ? index : -1;
  if (view_) view_->SelectionChanged();
}

void SkinnedListRows::UserSelected(int index) {
  // Compared with the old value, so a click on the row already selected raises no notice. The view
  // is not called from here.
  const int before = selected_;
  selected_ = ValidIndex(index) ? index : -1;
  if (selected_ != before && userSelectionChanged) userSelectionChanged();
}

// ---- in-place editing ------------------------------------------------------------------------

bool SkinnedListRows::Editable(int row) const {
  return ValidIndex(row) && (use_ != ListUse::Steps || Kind(row) == RowKind::Delay);
}

bool SkinnedListRows::BeginEditSelected() {
  if (!Editable(selected_)) return false;
  // An edit still open is kept first; it may move its row (a sorted list), and the owner may
  // change the rows when told: the box opens over the row selected after both, if it can be edited.
  EndEdit(true);
  if (editBegins) editBegins();
  // Read only now, since EndEdit and editBegins may both have changed the selection.
  const int row = selected_;
  if (!Editable(row)) return false;
  editRow_ = editStart_ = row;
  const bool delay = use_ == ListUse::Steps;
  const std::u16string text = delay ? WithoutSuffix(Text(row), kDelaySuffix) : Text(row);
  if (view_) view_->OpenEditBox(row, text, delay);
  return true;
}

void SkinnedListRows::EndEdit(bool keep) {
  // The box reports its loss of focus while it is being closed; only the first end counts.
  if (editRow_ < 0 || ending_) return;
  ending_ = true;
  // Has to be read before CloseEditBox, while the box still holds the text.
  const std::u16string typed = view_ ? view_->EditBoxText() : std::u16string();
  const int index = editRow_;
  // Cleared before the view and the owner are called, so Editing() is already false for them and
  // the erase and insert below have no edit row to shift.
  editRow_ = -1;
  if (view_) view_->CloseEditBox();
  if (keep && ValidIndex(index)) {
    const std::u16string oldText = Text(index);
    std::u16string newText = typed;
    bool accepted = true;
    if (use_ == ListUse::Steps) {
      const std::uint32_t delay = ClampEditedDelay(ReadTypedDelay(typed));
      newText = DelayText(delay);
      // Told even when the value is unchanged, and before the row's text is replaced.
      if (delayEdited) delayEdited(index, delay);
    } else if (textCheck) {
      accepted = textCheck(oldText, newText);
    }
    // The owner may have filled the list again while it was told: the row is then its own.
    if (accepted && newText != oldText && Text(index) == oldText) {
      // A copy, because the erase destroys the original while its data and kind must go over to
      // the new row.
      const ListRow row = rows_[static_cast<std::size_t>(index)];
      // The selection goes with the edited row; a row the user chose meanwhile stays chosen.
      const bool selectionOnRow = selected_ == index || selected_ < 0;
      // The row is taken out and placed again even when its index stays the same, so the view gets
      // a removal and an insertion. In a sorted list "a", "b", "c", renaming "b" to "d" moves it
      // from 1 to 2.
      rows_.erase(rows_.begin() + index);
      if (selected_ == index) selected_ = -1;
      else if (selected_ > index) --selected_;
      if (view_) view_->RowRemoved(index);
      const int placed = sorted_ ? Add(newText, row.data) : Insert(index, newText, row.data);
      rows_[static_cast<std::size_t>(placed)].kind = row.kind;
      // If another row was selected, selected_ has already followed it: in that example "c" goes
      // from 2 to 1 at the erase and stays there, as "d" is inserted behind it.
      Select(selectionOnRow ? placed : selected_);
      // editStart_ is the index at which the box opened; unlike editRow_ it does not follow rows
      // inserted or removed during the edit.
      if (notify_ && renamed) renamed(placed, oldText, editStart_);
    }
  }
  // Held until here so that an EndEdit call from the owner's callbacks returns at once.
  ending_ = false;
}

// ---- looks -----------------------------------------------------------------------------------

ListRowLook SkinnedListRows::Look(int index, bool enabled, const ListColours& colours) const {
  ListRowLook look;
  look.text = Text(index);
  if (use_ == ListUse::Steps) {
    // A step row without a kind keeps its full text and gets no icon.
    if (const auto kind = Kind(index)) {
      switch (*kind) {
        case RowKind::Press:
          // Only the drawn copy loses the suffix; Text() still returns it.
          look.text = WithoutSuffix(look.text, kPressSuffix);
          look.icon = kPressIcon;
          break;
        case RowKind::Release:
          look.text = WithoutSuffix(look.text, kReleaseSuffix);
          look.icon = kReleaseIcon;
          break;
        case RowKind::Delay: look.icon = kDelayIcon; break;
      }
    }
  }
  // Disabled wins over selected: a disabled list draws even its selected row black, and any shadow
  // white.
  look.text_colour = !enabled ? kBlack : index == selected_ ? colours.selected : colours.normal;
  if (colours.shadowOn) look.shadow = enabled ? colours.shadow : kWhite;
  return look;
}

}  // namespace velmora::screens
