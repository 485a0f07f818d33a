// The key assignment dialog's clicks: the tabs, the check box, the three buttons with the save
// rule of each page, and the advanced page's rows and browsers.
#include <QLineEdit>
#include <QListWidget>

#include <filesystem>

#include "core/keymap/host_actions.h"
#include "core/keymap/program_file.h"
#include "gui/qt/app/app_context.h"
#include "gui/qt/app/desktop_identity.h"
#include "gui/qt/keymap/key_assignment_dialog.h"
#include "gui/qt/keymap/path_browser.h"
#include "gui/qt/keymap/function_tree.h"

namespace velmora::gui {

using namespace velmora::screens;

namespace {
constexpr int kStartProgramRow = 1;
const QString kCaption = QString::fromUtf8(kDesktopEntryName);
}  // namespace

void KeyAssignmentDialog::ReleaseAt(int x, int y) {
  AssignmentRequest& request = request_;
  switch (HitTestKeyMapArea(x, y)) {
    case kKeyMapClose: pendingResult_ = QDialog::Rejected; break;
    case kKeyMapTab0: SwitchToKeysPage(); break;
    case kKeyMapTab1:
    case kKeyMapTab2: {
      const bool macroPage = HitTestKeyMapArea(x, y) == kKeyMapTab1;
      look_.page = macroPage ? kPageMacro : kPageFunction;
      // A placeholder (1 on the macro tab, 2 on the function tab) that the page's save replaces.
      request.choice = static_cast<AssignmentChoice>(macroPage ? 1 : 2);
      look_.tickedRow.reset();
      look_.chosenRow.reset();
      ShowPageControls();
      break;
    }
    case kKeyMapTab3: SwitchToAdvancedPage(); break;
    case kKeyMapDisableBox: look_.disableBox ^= 1; break;
    case kKeyMapDefault:
      request.count = kRestoreDefaultCount;
      pendingResult_ = QDialog::Accepted;
      break;
    case kKeyMapCancel:
      request.count = 0;
      ClearCaptured();
      pendingResult_ = QDialog::Rejected;
      break;
    case kKeyMapSave:
      if (Save()) pendingResult_ = QDialog::Accepted;
      break;
    default: break;  // the strip under the tabs and the background
  }
  if (look_.page == kPageAdvanced) AdvancedClick(x, y);
  update();
  if (pendingResult_) Finish(*pendingResult_);
}

void KeyAssignmentDialog::SwitchToKeysPage() {
  AssignmentRequest& request = request_;
  look_.tickedRow.reset();
  const bool fromOtherPage = look_.page != kPageKeys;
  look_.page = kPageKeys;
  look_.chosenRow.reset();
  ShowPageControls();
  if (fromOtherPage) {
    request.count = 0;
    ClearCaptured();
    singleKey_->clear();
    combination_->clear();
    request.choice = AssignmentChoice::SingleKey;
    firstFocus_ = false;
    singleKey_->setFocus();
  }
}

void KeyAssignmentDialog::SwitchToAdvancedPage() {
  AssignmentRequest& request = request_;
  look_.tickedRow.reset();
  if (look_.page != kPageAdvanced) {
    request.count = 0;
    ClearCaptured();
    singleKey_->clear();
    combination_->clear();
    request.choice = AssignmentChoice::Nothing;
    look_.chosenRow.reset();
  }
  look_.page = kPageAdvanced;
  ShowPageControls();
}

bool KeyAssignmentDialog::Save() {
  AssignmentRequest& request = request_;
  const bool enabled = look_.disableBox == 0;
  switch (look_.page) {
    case kPageKeys: {
      request.enabled = enabled;
      std::uint8_t count = 0;
      while (count < request.capturedKeys.size() && request.capturedKeys[count] != 0) ++count;
      request.count = count;
      if (count == 0) request.choice = AssignmentChoice::NoFunction;
      return true;
    }
    case kPageMacro:
      request.choice = AssignmentChoice::Macro;
      request.macroIndex = macroListWidget_->currentRow();
      if (request.macroIndex == -1 || macroListWidget_->selectedItems().isEmpty()) {
        request.macroIndex = -1;
        request.enabled = true;
        request.choice = AssignmentChoice::NoFunction;
      } else if (!IsPlayableMacroIndex(ctx_.macros, request.macroIndex)) {
        // The keyboard has 32 macro slots; a library written elsewhere may list more macros.
        if (prompts_.tell) {
          prompts_.tell(kCaption, QStringLiteral("键盘只能播放前 %1 个宏指令，这个宏指令不能指定给按键。\n"
                                                  "请选择前 %1 个宏指令中的一个，或在宏管理器中删除不用的宏指令。")
                                       .arg(image_layout::kMacroSlotCount));
        }
        return false;
      } else {
        request.enabled = enabled;
      }
      return true;
    case kPageFunction: {
      request.choice = AssignmentChoice::BasicFunction;
      const QTreeWidgetItem* item = tree_->currentItem();
      const QString text = item && item->isSelected() ? item->text(0) : QString();
      // A group, or nothing at all, names no function: the user is asked to pick one.
      if (text.isEmpty() || IsFunctionGroupName(text.toStdU16String())) {
        if (prompts_.tell) prompts_.tell(kCaption, QStringLiteral("请选择子项"));
        return false;
      }
      request.functionName = text.toStdU16String();
      request.enabled = enabled;
      return true;
    }
    default:
      request.enabled = enabled;
      return true;
  }
}

void KeyAssignmentDialog::AdvancedClick(int x, int y) {
  AssignmentRequest& request = request_;
  const auto hit = HitTestAdvanced(x, y);
  if (!hit) {
    if (!look_.chosenRow) {
      look_.tickedRow.reset();
      request.choice = AssignmentChoice::NoFunction;
    }
    return;
  }
  switch (hit->part) {
    case AdvancedPart::CheckBox:
      look_.tickedRow = hit->row;
      look_.chosenRow = hit->row;
      request.path.clear();
      break;
    case AdvancedPart::Browse: BrowseRow(hit->row); break;
    default: break;
  }
}

void KeyAssignmentDialog::BrowseRow(int row) {
  if (!browser_) return;
  // The sound and program rows stay ticked even when the chooser is cancelled.
  if (row <= 1) look_.tickedRow = row;
  const BrowseResult result = browser_->Browse(row, this);
  if (result.outcome == BrowseResult::Outcome::NotAFolder) {
    if (prompts_.tell) prompts_.tell(kCaption, QStringLiteral("请选择文件夹\n"));
    return;
  }
  if (result.outcome != BrowseResult::Outcome::Chosen || result.path.isEmpty()) return;
  switch (CheckHostPath(result.path.toStdU16String())) {
    case HostPathProblem::TooLong:
      if (prompts_.tell) {
        prompts_.tell(kCaption, QStringLiteral("所选路径超过255个字符，无法保存。请选择路径较短的文件或文件夹。"));
      }
      return;
    case HostPathProblem::ControlCharacter:
      if (prompts_.tell) {
        prompts_.tell(kCaption,
                       QStringLiteral("所选路径含有换行符或其他控制字符，无法保存。请重命名该文件或文件夹，或选择其他路径。"));
      }
      return;
    case HostPathProblem::None: break;
  }
  if (row == kStartProgramRow && !IsProgramFile(std::filesystem::path(result.path.toStdU16String()))) {
    // A file without the execute bit typed into the chooser's name box would start nothing.
    if (prompts_.tell) {
      prompts_.tell(kCaption, QStringLiteral("所选文件不是程序（没有执行权限），不能用于“启动程序”。请选择一个可执行的程序。"));
    }
    return;
  }
  request_.path = result.path.toStdU16String();
  look_.tickedRow = row;
  look_.chosenRow = row;
  request_.choice = static_cast<AssignmentChoice>(static_cast<int>(AssignmentChoice::PlaySound) + row);
}

void KeyAssignmentDialog::Finish(int result) {
  pendingResult_.reset();
  done(result);
}


}  // namespace velmora::gui
