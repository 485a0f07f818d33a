// The macro manager's recording, its one-key insertion through the hook, and the step list's
// context menu and in-place delay edit. The step rules themselves are the core's.
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "core/macro/step_rows.h"
#include "gui/qt/app/app_context.h"
#include "gui/qt/keymap/key_hook.h"
#include "gui/qt/macro/macro_dialog_layout.h"
#include "gui/qt/macro/macro_manager_dialog.h"
#include "gui/qt/macro/skinned_list.h"

namespace velmora::gui {

namespace md = macro_dialog;

namespace {

const QString kFullText = QStringLiteral(
    "宏指令已满（最多 190 字节的按键动作），录制已停止。\n如需更多按键动作，请新建一个宏指令，或删除部分按键动作后重新录制。");
const QString kNoRoomText =
    QStringLiteral("宏指令已满，无法插入。\n请先删除部分按键动作，再插入。");
const QString kTailLostText =
    QStringLiteral("宏指令已满：插入后末尾的按键动作已被移除。\n如需保留，请点击“取消”放弃本次修改。");

}  // namespace

// ---- the hook --------------------------------------------------------------------------------

bool MacroManagerDialog::InstallHook() {
  if (!hookInstalled_ && hook_.install) hookInstalled_ = hook_.install(this);
  return hookInstalled_;
}

void MacroManagerDialog::RemoveHook() {
  if (!hookInstalled_) return;
  hookInstalled_ = false;
  if (hook_.remove) hook_.remove();
}

void MacroManagerDialog::UseKeyHook(KeyHook* hook) {
  if (!hook) return;
  SetHook({[hook](QWidget* window) { return hook->installhook(window, KeyHook::PressesAndReleases); },
           [hook] { hook->removehook(); }});
  connect(hook, &KeyHook::hookedKey, this, [this](QWidget* owner, int vk, bool release) {
    if (owner == this) OnHookedKey(vk, release);
  });
  connect(hook, &KeyHook::hookRemoved, this, [this](QWidget* owner) {
    if (owner == this) OnHookRemoved();
  });
}

void MacroManagerDialog::OnHookRemoved() {
  if (!hookInstalled_) return;
  hookInstalled_ = false;
  // Without the hook no key arrives: a recording or an insertion cannot go on.
  recorder_.Stop();
  insertion_.reset();
  if (isVisible()) RepaintAll();
}

// ---- recording -------------------------------------------------------------------------------

void MacroManagerDialog::RecordCommand() {
  const int selected = macroList_->CurSel();
  if (selected < 0) {
    Tell(QStringLiteral("请选择一个宏指令文件录制\n"));
    return;
  }
  if (Recording()) {
    StopRecording();
  } else {
    insertion_.reset();
    InstallHook();
    recorder_.Start(steps_);
    fullWarned_ = false;
    stepList_->ResetContent();
    StoreStepBuffers();  // recording replaces the macro's steps: they are cleared now
  }
  RepaintAll();
}

void MacroManagerDialog::StopRecording() {
  recorder_.Stop();
  RemoveHook();
}

void MacroManagerDialog::OnHookedKey(int vk, bool release) {
  if (!hookInstalled_ || vk < 0 || vk > 0xFF) return;
  const auto key = static_cast<std::uint8_t>(vk);

  if (insertion_) {
    const KeyInsertion::Result result = insertion_->Feed(steps_, ctx_.keyNames, key, release);
    if (result.ended) {
      insertion_.reset();
      RemoveHook();
    }
    if (result.inserted) {
      StoreStepBuffers();
      FillStepRows(stepList_->CurSel());
    }
    if (result.lostTail) Tell(kTailLostText);
    return;
  }

  if (!Recording()) return;
  recorder_.SetRecordDelays(recordDelays_);
  const RecordResult result = recorder_.Feed(steps_, ctx_.keyNames, {key, release, clock_()});
  if (result.status == RecordStatus::Appended) {
    // The rows of the new step (a delay row when it carries one, then its key row).
    for (const StepRow& row : StepRows(steps_, ctx_.keyNames))
      if (row.stepOffset == result.offset) stepList_->AddStepRow(row);
    stepList_->SetCurSel(stepList_->GetCount() - 1);
  }
  StoreStepBuffers();
  if (result.status == RecordStatus::Full) {
    // The recorder has stopped, releasing the keys still held at the end: the rows show them.
    FillStepRows();
    stepList_->SetCurSel(stepList_->GetCount() - 1);
    // The keyboard is released before the user is told.
    StopRecording();
    RepaintAll();
    if (!fullWarned_) Tell(kFullText);
    fullWarned_ = true;
  }
}

void MacroManagerDialog::OnListEditBegin() {
  RemoveHook();
  recorder_.Stop();
  insertion_.reset();
  RepaintAll();
}

// ---- the context menu ------------------------------------------------------------------------

QMenu* MacroManagerDialog::StepMenu() {
  if (stepMenu_) return stepMenu_;
  stepMenu_ = new QMenu(this);
  stepMenu_->setObjectName(QStringLiteral("MacroDefine"));
  const auto item = [this](QMenu* menu, const QString& text, int command) {
    QAction* action = menu->addAction(text);
    action->setData(command);
    connect(action, &QAction::triggered, this, [this, command] { OnStepCommand(command); });
  };
  item(stepMenu_, QStringLiteral("在之前开始录入"), md::kInsertBefore);
  item(stepMenu_, QStringLiteral("在之后开始录入"), md::kInsertAfter);
  QMenu* mouse = stepMenu_->addMenu(QStringLiteral("插入鼠标按键"));
  const auto button = [&](const QString& name, int press, int release, int click) {
    QMenu* sub = mouse->addMenu(name);
    item(sub, QStringLiteral("压下"), press);
    item(sub, QStringLiteral("释放"), release);
    item(sub, QStringLiteral("单击"), click);
  };
  button(QStringLiteral("左键"), md::kLeftPress, md::kLeftRelease, md::kLeftClick);
  button(QStringLiteral("右键"), md::kRightPress, md::kRightRelease, md::kRightClick);
  button(QStringLiteral("中键"), md::kMiddlePress, md::kMiddleRelease, md::kMiddleClick);
  item(stepMenu_, QStringLiteral("插入延迟"), md::kInsertDelay);
  item(stepMenu_, QStringLiteral("删除"), md::kDeleteRow);
  return stepMenu_;
}

void MacroManagerDialog::ShowStepMenu(const QPoint& globalPos) { StepMenu()->popup(globalPos); }

bool MacroManagerDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == stepList_->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    ShowStepMenu(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    return true;
  }
  // A right press must not move the selection: the menu acts on the row selected before it.
  if (watched == stepList_->viewport() && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void MacroManagerDialog::OnStepCommand(int command) {
  switch (command) {
    case md::kInsertBefore:
      return InsertKeyCommand(InsertSide::Before);
    case md::kInsertAfter:
      return InsertKeyCommand(InsertSide::After);
    case md::kLeftPress:
      return MouseStepCommand(MouseButton::Left, MouseAction::Press);
    case md::kLeftRelease:
      return MouseStepCommand(MouseButton::Left, MouseAction::Release);
    case md::kLeftClick:
      return MouseStepCommand(MouseButton::Left, MouseAction::Click);
    case md::kRightPress:
      return MouseStepCommand(MouseButton::Right, MouseAction::Press);
    case md::kRightRelease:
      return MouseStepCommand(MouseButton::Right, MouseAction::Release);
    case md::kRightClick:
      return MouseStepCommand(MouseButton::Right, MouseAction::Click);
    case md::kMiddlePress:
      return MouseStepCommand(MouseButton::Middle, MouseAction::Press);
    case md::kMiddleRelease:
      return MouseStepCommand(MouseButton::Middle, MouseAction::Release);
    case md::kMiddleClick:
      return MouseStepCommand(MouseButton::Middle, MouseAction::Click);
    case md::kInsertDelay:
      return InsertDelayCommand();
    case md::kDeleteRow:
      return DeleteRowCommand();
    default:
      return;
  }
}

void MacroManagerDialog::InsertKeyCommand(InsertSide side) {
  const int selected = stepList_->CurSel();
  if (selected < 0) return;
  const auto row = KeyInsertRow(steps_, static_cast<std::size_t>(selected), side);
  if (!row) return;
  // One owner of the hook at a time: a running recording ends here.
  if (Recording()) recorder_.Stop();
  insertion_.emplace(*row);
  InstallHook();
  RepaintAll();
}

void MacroManagerDialog::AfterStepEdit(const EditResult& result) {
  if (result.status == EditStatus::NoRoom) {
    Tell(kNoRoomText);
    return;
  }
  if (!result.Changed()) return;
  // Insert mode ends with any other edit; without a recording the hook goes with it.
  insertion_.reset();
  if (!Recording()) RemoveHook();
  StoreStepBuffers();
  FillStepRows();
  if (result.lostTail) Tell(kTailLostText);
}

void MacroManagerDialog::MouseStepCommand(MouseButton button, MouseAction action) {
  const int selected = stepList_->CurSel();
  if (macroList_->CurSel() < 0 || selected < 0) return;
  AfterStepEdit(InsertMouseSteps(steps_, static_cast<std::size_t>(selected), button, action));
}

void MacroManagerDialog::InsertDelayCommand() {
  const int selected = stepList_->CurSel();
  if (selected < 0) return;
  const EditResult result = InsertDelay(steps_, static_cast<std::size_t>(selected));
  if (result.status == EditStatus::DelayRowSelected) {
    Tell(QStringLiteral("请编辑当前延时\n"));
    return;
  }
  AfterStepEdit(result);
}

void MacroManagerDialog::DeleteRowCommand() {
  const int selected = stepList_->CurSel();
  if (macroList_->CurSel() < 0 || selected < 0) return;
  AfterStepEdit(DeleteRow(steps_, static_cast<std::size_t>(selected)));
}

void MacroManagerDialog::OnDelayEdited(int row, int delayMs) {
  if (row < 0) return;
  const EditResult result = SetDelayAtRow(steps_, static_cast<std::size_t>(row), static_cast<std::uint64_t>(delayMs));
  if (result.status == EditStatus::NoRoom) Tell(kNoRoomText);
  if (result.Changed()) {
    insertion_.reset();
    if (!Recording()) RemoveHook();
    StoreStepBuffers();
    if (result.lostTail) Tell(kTailLostText);
  }
  // The list writes the edited row itself once this returns; the rows are then drawn again from
  // the steps, so that a refused value or a first step that lost its delay shows as stored.
  QTimer::singleShot(0, this, [this, row] {
    if (stepList_->itemBeingEdited_ == -1) FillStepRows(row);
  });
}

}  // namespace velmora::gui
