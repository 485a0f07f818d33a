// What the key assignment screen asks of its Qt controls: which page's controls are shown, the
// capture boxes, the macro list's and the function tree's selection, and the advanced page's
// file and folder choosers.
#include <QLineEdit>
#include <QListWidget>

#include "gui/qt/keymap/function_tree.h"
#include "gui/qt/keymap/key_assignment_dialog.h"
#include "gui/qt/keymap/path_browser.h"

namespace velmora::gui {

using namespace velmora::screens;

void KeyAssignmentDialog::ShowPageControls(int page) {
  singleKey_->setVisible(page == kPageKeys);
  combination_->setVisible(page == kPageKeys);
  macroListWidget_->setVisible(page == kPageMacro);
  tree_->setVisible(page == kPageFunction);
}

void KeyAssignmentDialog::ShowSingleKey(const std::u16string& text) {
  singleKey_->setText(QString::fromStdU16String(text));
  singleKey_->end(false);
}

void KeyAssignmentDialog::ShowCombination(const std::u16string& text) {
  combination_->setText(QString::fromStdU16String(text));
  combination_->end(false);
}

void KeyAssignmentDialog::FocusSingleKeyBox() { singleKey_->setFocus(); }

std::optional<int> KeyAssignmentDialog::SelectedMacroRow() const {
  const int row = macroListWidget_->currentRow();
  if (row == -1 || macroListWidget_->selectedItems().isEmpty()) return std::nullopt;
  return row;
}

std::u16string KeyAssignmentDialog::SelectedFunctionText() const {
  const QTreeWidgetItem* item = tree_->currentItem();
  return item && item->isSelected() ? item->data(0, kCatalogueNameRole).toString().toStdU16String() : std::u16string();
}

BrowseChoice KeyAssignmentDialog::Browse(int row) {
  if (!browser_) return {};
  const BrowseResult result = browser_->Browse(row, this);
  switch (result.outcome) {
    case BrowseResult::Outcome::Chosen:
      return {BrowseChoice::Outcome::Chosen, result.path.toStdU16String()};
    case BrowseResult::Outcome::NotAFolder:
      return {BrowseChoice::Outcome::NotAFolder, {}};
    case BrowseResult::Outcome::Cancelled:
      break;
  }
  return {};
}

}  // namespace velmora::gui
