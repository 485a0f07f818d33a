// The key assignment dialog's clicks: the tabs, the check box, the three buttons with the save
// rule of each page, and the advanced page's rows and browsers.
#include <QLineEdit>
#include <QListWidget>

#include <filesystem>

#include "core/keymap/host_actions.h"
#include "core/keymap/program_file.h"
#include "gui/app/app_context.h"
#include "gui/app/desktop_identity.h"
#include "gui/keymap/key_map_dialog.h"
#include "gui/keymap/path_browser.h"
#include "gui/keymap/vivid_tree.h"

namespace velmora::gui {

namespace {
constexpr int kStartProgramRow = 1;
const QString kCaption = QString::fromUtf8(kDesktopEntryName);
}  // namespace

void CKeyMap::ReleaseAt(int x, int y) {
  AssignmentRequest& request = request_;
  switch (HitTestKeyMapArea(x, y)) {
    case kKeyMapClose: m_pendingResult = QDialog::Rejected; break;
    case kKeyMapTab0: SwitchToKeysPage(); break;
    case kKeyMapTab1:
    case kKeyMapTab2: {
      const bool macroPage = HitTestKeyMapArea(x, y) == kKeyMapTab1;
      m_nPage = macroPage ? kPageMacro : kPageFunction;
      // A placeholder (1 on the macro tab, 2 on the function tab) that the page's save replaces.
      request.choice = static_cast<AssignmentChoice>(macroPage ? 1 : 2);
      m_tickedRow.reset();
      m_chosenRow.reset();
      ShowPageControls();
      break;
    }
    case kKeyMapTab3: SwitchToAdvancedPage(); break;
    case kKeyMapDisableBox: m_nDisableBox ^= 1; break;
    case kKeyMapDefault:
      request.count = kRestoreDefaultCount;
      m_pendingResult = QDialog::Accepted;
      break;
    case kKeyMapCancel:
      request.count = 0;
      ClearCaptured();
      m_pendingResult = QDialog::Rejected;
      break;
    case kKeyMapSave:
      if (Save()) m_pendingResult = QDialog::Accepted;
      break;
    default: break;  // the strip under the tabs and the background
  }
  if (m_nPage == kPageAdvanced) AdvancedClick(x, y);
  update();
  if (m_pendingResult) Finish(*m_pendingResult);
}

void CKeyMap::SwitchToKeysPage() {
  AssignmentRequest& request = request_;
  m_tickedRow.reset();
  const bool fromOtherPage = m_nPage != kPageKeys;
  m_nPage = kPageKeys;
  m_chosenRow.reset();
  ShowPageControls();
  if (fromOtherPage) {
    request.count = 0;
    ClearCaptured();
    m_pSingleKey->clear();
    m_pCombination->clear();
    request.choice = AssignmentChoice::SingleKey;
    m_bFirstFocus = false;
    m_pSingleKey->setFocus();
  }
}

void CKeyMap::SwitchToAdvancedPage() {
  AssignmentRequest& request = request_;
  m_tickedRow.reset();
  if (m_nPage != kPageAdvanced) {
    request.count = 0;
    ClearCaptured();
    m_pSingleKey->clear();
    m_pCombination->clear();
    request.choice = AssignmentChoice::Nothing;
    m_chosenRow.reset();
  }
  m_nPage = kPageAdvanced;
  ShowPageControls();
}

bool CKeyMap::Save() {
  AssignmentRequest& request = request_;
  const bool enabled = m_nDisableBox == 0;
  switch (m_nPage) {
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
      request.macroIndex = m_pMacroList->currentRow();
      if (request.macroIndex == -1 || m_pMacroList->selectedItems().isEmpty()) {
        request.macroIndex = -1;
        request.enabled = true;
        request.choice = AssignmentChoice::NoFunction;
      } else if (!IsPlayableMacroIndex(m_ctx.macros, request.macroIndex)) {
        // The keyboard has 32 macro slots; a library written elsewhere may list more macros.
        if (m_prompts.tell) {
          m_prompts.tell(kCaption, QStringLiteral("键盘只能播放前 %1 个宏指令，这个宏指令不能指定给按键。\n"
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
      const QTreeWidgetItem* item = m_pTree->currentItem();
      const QString text = item && item->isSelected() ? item->text(0) : QString();
      // A group, or nothing at all, names no function: the user is asked to pick one.
      if (text.isEmpty() || IsFunctionGroupName(text)) {
        if (m_prompts.tell) m_prompts.tell(kCaption, QStringLiteral("请选择子项"));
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

void CKeyMap::AdvancedClick(int x, int y) {
  AssignmentRequest& request = request_;
  const auto hit = HitTestAdvanced(x, y);
  if (!hit) {
    if (!m_chosenRow) {
      m_tickedRow.reset();
      request.choice = AssignmentChoice::NoFunction;
    }
    return;
  }
  switch (hit->part) {
    case AdvancedPart::CheckBox:
      m_tickedRow = hit->row;
      m_chosenRow = hit->row;
      request.path.clear();
      break;
    case AdvancedPart::Browse: BrowseRow(hit->row); break;
    default: break;
  }
}

void CKeyMap::BrowseRow(int row) {
  if (!m_pBrowser) return;
  // The sound and program rows stay ticked even when the chooser is cancelled.
  if (row <= 1) m_tickedRow = row;
  const BrowseResult result = m_pBrowser->Browse(row, this);
  if (result.outcome == BrowseResult::Outcome::NotAFolder) {
    if (m_prompts.tell) m_prompts.tell(kCaption, QStringLiteral("请选择文件夹\n"));
    return;
  }
  if (result.outcome != BrowseResult::Outcome::Chosen || result.path.isEmpty()) return;
  switch (CheckHostPath(result.path.toStdU16String())) {
    case HostPathProblem::TooLong:
      if (m_prompts.tell) {
        m_prompts.tell(kCaption, QStringLiteral("所选路径超过255个字符，无法保存。请选择路径较短的文件或文件夹。"));
      }
      return;
    case HostPathProblem::ControlCharacter:
      if (m_prompts.tell) {
        m_prompts.tell(kCaption,
                       QStringLiteral("所选路径含有换行符或其他控制字符，无法保存。请重命名该文件或文件夹，或选择其他路径。"));
      }
      return;
    case HostPathProblem::None: break;
  }
  if (row == kStartProgramRow && !IsProgramFile(std::filesystem::path(result.path.toStdU16String()))) {
    // A file without the execute bit typed into the chooser's name box would start nothing.
    if (m_prompts.tell) {
      m_prompts.tell(kCaption, QStringLiteral("所选文件不是程序（没有执行权限），不能用于“启动程序”。请选择一个可执行的程序。"));
    }
    return;
  }
  request_.path = result.path.toStdU16String();
  m_tickedRow = row;
  m_chosenRow = row;
  request_.choice = static_cast<AssignmentChoice>(static_cast<int>(AssignmentChoice::PlaySound) + row);
}

void CKeyMap::Finish(int result) {
  m_pendingResult.reset();
  done(result);
}


}  // namespace velmora::gui
