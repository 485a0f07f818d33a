// The macro manager's recording, its one-key insertion through the hook, and the step list's
// context menu and in-place delay edit. The step rules themselves are the core's.
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "core/macro/step_rows.h"
#include "gui/app/app_context.h"
#include "gui/keymap/key_hook.h"
#include "gui/macro/macro_dialog_layout.h"
#include "gui/macro/macro_record_dlg.h"
#include "gui/macro/transparent_list_box.h"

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

bool CMacroRecordDlg::InstallHook() {
  if (!m_bHookInstalled && m_hook.install) m_bHookInstalled = m_hook.install(this);
  return m_bHookInstalled;
}

void CMacroRecordDlg::RemoveHook() {
  if (!m_bHookInstalled) return;
  m_bHookInstalled = false;
  if (m_hook.remove) m_hook.remove();
}

void CMacroRecordDlg::UseKeyHook(KeyHook* hook) {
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

void CMacroRecordDlg::OnHookRemoved() {
  if (!m_bHookInstalled) return;
  m_bHookInstalled = false;
  // Without the hook no key arrives: a recording or an insertion cannot go on.
  m_recorder.Stop();
  m_insertion.reset();
  if (isVisible()) RepaintAll();
}

// ---- recording -------------------------------------------------------------------------------

void CMacroRecordDlg::RecordCommand() {
  const int selected = m_macroList->CurSel();
  if (selected < 0) {
    Tell(QStringLiteral("请选择一个宏指令文件录制\n"));
    return;
  }
  if (Recording()) {
    StopRecording();
  } else {
    m_insertion.reset();
    InstallHook();
    m_recorder.Start(m_steps);
    m_bFullWarned = false;
    m_stepList->ResetContent();
    StoreStepBuffers();  // recording replaces the macro's steps: they are cleared now
  }
  RepaintAll();
}

void CMacroRecordDlg::StopRecording() {
  m_recorder.Stop();
  RemoveHook();
}

void CMacroRecordDlg::OnHookedKey(int vk, bool release) {
  if (!m_bHookInstalled || vk < 0 || vk > 0xFF) return;
  const auto key = static_cast<std::uint8_t>(vk);

  if (m_insertion) {
    const KeyInsertion::Result result = m_insertion->Feed(m_steps, m_ctx.keyNames, key, release);
    if (result.ended) {
      m_insertion.reset();
      RemoveHook();
    }
    if (result.inserted) {
      StoreStepBuffers();
      FillStepRows(m_stepList->CurSel());
    }
    if (result.lostTail) Tell(kTailLostText);
    return;
  }

  if (!Recording()) return;
  m_recorder.SetRecordDelays(m_bRecordDelays);
  const RecordResult result = m_recorder.Feed(m_steps, m_ctx.keyNames, {key, release, m_clock()});
  if (result.status == RecordStatus::Appended) {
    // The rows of the new step (a delay row when it carries one, then its key row).
    for (const StepRow& row : StepRows(m_steps, m_ctx.keyNames))
      if (row.stepOffset == result.offset) m_stepList->AddStepRow(row);
    m_stepList->SetCurSel(m_stepList->GetCount() - 1);
  }
  StoreStepBuffers();
  if (result.status == RecordStatus::Full) {
    // The recorder has stopped, releasing the keys still held at the end: the rows show them.
    FillStepRows();
    m_stepList->SetCurSel(m_stepList->GetCount() - 1);
    // The keyboard is released before the user is told.
    StopRecording();
    RepaintAll();
    if (!m_bFullWarned) Tell(kFullText);
    m_bFullWarned = true;
  }
}

void CMacroRecordDlg::OnListEditBegin() {
  RemoveHook();
  m_recorder.Stop();
  m_insertion.reset();
  RepaintAll();
}

// ---- the context menu ------------------------------------------------------------------------

QMenu* CMacroRecordDlg::StepMenu() {
  if (m_stepMenu) return m_stepMenu;
  m_stepMenu = new QMenu(this);
  m_stepMenu->setObjectName(QStringLiteral("MacroDefine"));
  const auto item = [this](QMenu* menu, const QString& text, int command) {
    QAction* action = menu->addAction(text);
    action->setData(command);
    connect(action, &QAction::triggered, this, [this, command] { OnStepCommand(command); });
  };
  item(m_stepMenu, QStringLiteral("在之前开始录入"), md::kInsertBefore);
  item(m_stepMenu, QStringLiteral("在之后开始录入"), md::kInsertAfter);
  QMenu* mouse = m_stepMenu->addMenu(QStringLiteral("插入鼠标按键"));
  const auto button = [&](const QString& name, int press, int release, int click) {
    QMenu* sub = mouse->addMenu(name);
    item(sub, QStringLiteral("压下"), press);
    item(sub, QStringLiteral("释放"), release);
    item(sub, QStringLiteral("单击"), click);
  };
  button(QStringLiteral("左键"), md::kLeftPress, md::kLeftRelease, md::kLeftClick);
  button(QStringLiteral("右键"), md::kRightPress, md::kRightRelease, md::kRightClick);
  button(QStringLiteral("中键"), md::kMiddlePress, md::kMiddleRelease, md::kMiddleClick);
  item(m_stepMenu, QStringLiteral("插入延迟"), md::kInsertDelay);
  item(m_stepMenu, QStringLiteral("删除"), md::kDeleteRow);
  return m_stepMenu;
}

void CMacroRecordDlg::ShowStepMenu(const QPoint& globalPos) { StepMenu()->popup(globalPos); }

bool CMacroRecordDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_stepList->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    ShowStepMenu(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    return true;
  }
  // A right press must not move the selection: the menu acts on the row selected before it.
  if (watched == m_stepList->viewport() && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void CMacroRecordDlg::OnStepCommand(int command) {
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

void CMacroRecordDlg::InsertKeyCommand(InsertSide side) {
  const int selected = m_stepList->CurSel();
  if (selected < 0) return;
  const auto row = KeyInsertRow(m_steps, static_cast<std::size_t>(selected), side);
  if (!row) return;
  // One owner of the hook at a time: a running recording ends here.
  if (Recording()) m_recorder.Stop();
  m_insertion.emplace(*row);
  InstallHook();
  RepaintAll();
}

void CMacroRecordDlg::AfterStepEdit(const EditResult& result) {
  if (result.status == EditStatus::NoRoom) {
    Tell(kNoRoomText);
    return;
  }
  if (!result.Changed()) return;
  // Insert mode ends with any other edit; without a recording the hook goes with it.
  m_insertion.reset();
  if (!Recording()) RemoveHook();
  StoreStepBuffers();
  FillStepRows();
  if (result.lostTail) Tell(kTailLostText);
}

void CMacroRecordDlg::MouseStepCommand(MouseButton button, MouseAction action) {
  const int selected = m_stepList->CurSel();
  if (m_macroList->CurSel() < 0 || selected < 0) return;
  AfterStepEdit(InsertMouseSteps(m_steps, static_cast<std::size_t>(selected), button, action));
}

void CMacroRecordDlg::InsertDelayCommand() {
  const int selected = m_stepList->CurSel();
  if (selected < 0) return;
  const EditResult result = InsertDelay(m_steps, static_cast<std::size_t>(selected));
  if (result.status == EditStatus::DelayRowSelected) {
    Tell(QStringLiteral("请编辑当前延时\n"));
    return;
  }
  AfterStepEdit(result);
}

void CMacroRecordDlg::DeleteRowCommand() {
  const int selected = m_stepList->CurSel();
  if (m_macroList->CurSel() < 0 || selected < 0) return;
  AfterStepEdit(DeleteRow(m_steps, static_cast<std::size_t>(selected)));
}

void CMacroRecordDlg::OnDelayEdited(int row, int delayMs) {
  if (row < 0) return;
  const EditResult result = SetDelayAtRow(m_steps, static_cast<std::size_t>(row), static_cast<std::uint64_t>(delayMs));
  if (result.status == EditStatus::NoRoom) Tell(kNoRoomText);
  if (result.Changed()) {
    m_insertion.reset();
    if (!Recording()) RemoveHook();
    StoreStepBuffers();
    if (result.lostTail) Tell(kTailLostText);
  }
  // The list writes the edited row itself once this returns; the rows are then drawn again from
  // the steps, so that a refused value or a first step that lost its delay shows as stored.
  QTimer::singleShot(0, this, [this, row] {
    if (m_stepList->m_iItemBeingEdited == -1) FillStepRows(row);
  });
}

}  // namespace velmora::gui
