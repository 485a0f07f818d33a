// The macro manager: opening, the macro list (New, Delete, rename, selection), showing and
// storing a macro's steps, the options, OK and Cancel, painting and the mouse.
#include "gui/qt/macro/macro_manager_dialog.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QWindow>

#include "core/macro/macro_list.h"
#include "core/macro/macro_name.h"
#include "core/macro/step_rows.h"
#include "gui/qt/app/app_context.h"
#include "gui/qt/macro/macro_dialog_layout.h"
#include "gui/qt/macro/skinned_list.h"
#include "gui/qt/ui/skin_draw.h"
#include "gui/qt/ui/skin_image.h"

namespace velmora::gui {

namespace md = macro_dialog;

namespace {

QString Q(const char16_t* text) { return QString::fromUtf16(text); }
QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }
std::u16string U16(const QString& text) { return text.toStdU16String(); }

constexpr std::uint32_t kListNormal = 0xFFFFFF;
constexpr std::uint32_t kListSelected = 0xFFFF00;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kNoBack = 0;

// The loop-count box: digits in the box's own text, as the record reads it (0 when not a number).
std::uint16_t LoopCountOf(const QString& text) {
  bool ok = false;
  const uint value = text.toUInt(&ok);
  return ok && value <= 0xFFFF ? static_cast<std::uint16_t>(value) : 0;
}

void DrawText(QPainter& dc, const md::SkinText& t) {
  DrawSkinText(dc, Q(t.text), t.x, t.y, kNoBack, kWhite, t.height, SkinFace::Arial);
}

}  // namespace

MacroManagerDialog::MacroManagerDialog(AppContext& context, QWidget* parent)
    : QDialog(parent), ctx_(context), working_(std::make_unique<MacroLibrary>()), presenter_(this) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setWindowTitle(Q(md::kTitle));
  setObjectName(QStringLiteral("macroManager"));
  setMouseTracking(true);
  clock_ = [] { return std::chrono::steady_clock::now(); };
  prompts_ = MessageBoxPrompts(this);
  UseKeyHook(context.keyHook);

  const auto makeList = [this](const QRect& place, int mode, bool sorted, const char* name) {
    auto* list = new SkinnedList(this);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(place);
    list->mode_ = mode;
    list->SetSorted(sorted);
    list->SetNotify(true);
    list->SetFontAndColours(SkinFace::Arial, 16, kListNormal, kListSelected, true, 2, 0x000000);
    connect(list, &SkinnedList::listEditBegin, this, &MacroManagerDialog::OnListEditBegin);
    return list;
  };
  macroList_ = makeList(md::kMacroListRect, SkinnedList::kModeNames, true, "macroList");
  stepList_ = makeList(md::kStepListRect, SkinnedList::kModeSteps, false, "stepList");
  connect(macroList_, &SkinnedList::selChange, this, &MacroManagerDialog::ShowSelectedMacro);
  connect(macroList_, &SkinnedList::listEditRenamed, this, &MacroManagerDialog::OnMacroRenamed);
  macroList_->SetTextCheck([this](const QString& o, const QString& n) { return CheckNewName(o, n); });
  connect(stepList_, &SkinnedList::listEditEnd, this, &MacroManagerDialog::OnDelayEdited);
  stepList_->viewport()->installEventFilter(this);

  loopBox_ = new QLineEdit(this);
  loopBox_->setObjectName(QStringLiteral("loopCount"));
  loopBox_->setGeometry(md::kLoopBoxRect);
  loopBox_->setMaxLength(md::kLoopDigits);
  loopBox_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), loopBox_));
  loopBox_->setFont(SkinFont(SkinFace::Arial, 14, 400));
  loopBox_->setStyleSheet(QStringLiteral("QLineEdit { background: #1E1E1E; color: #FFFFFF; border: 1px solid #484848; }"
                                          "QLineEdit:disabled { color: #7A7A7A; }"));
  connect(loopBox_, &QLineEdit::textChanged, this, &MacroManagerDialog::OnLoopTextChanged);
  connect(loopBox_, &QLineEdit::textEdited, this, &MacroManagerDialog::OnLoopTextEdited);

  nameTimer_.setInterval(md::kNameTimerMs);
  connect(&nameTimer_, &QTimer::timeout, this, &MacroManagerDialog::SyncNamesFromList);

  const SkinImage ground = LoadSkinImage(SkinPath(SkinFolder(), Q(md::kGroundPicture)));
  if (!ground.isNull()) setFixedSize(ground.width(), ground.height());
  else setFixedSize(410, 440);
}

MacroManagerDialog::~MacroManagerDialog() { RemoveHook(); }

QString MacroManagerDialog::SkinFolder() const {
  return QString::fromStdU16String((ctx_.skinFolder() / "MacroManagement" / "").generic_u16string());
}

bool MacroManagerDialog::Run() {
  OnInitDialog();
  return exec() == QDialog::Accepted;
}

std::unique_ptr<MacroLibraryEdit> MacroManagerDialog::RunForEdit() { return Run() ? Edit() : nullptr; }

std::unique_ptr<MacroLibraryEdit> MacroManagerDialog::Edit() const {
  auto edit = std::make_unique<MacroLibraryEdit>();
  edit->library = *working_;
  edit->moves = moves_;
  return edit;
}

void MacroManagerDialog::OnInitDialog() {
  macroList_->EndEdit(false);
  stepList_->EndEdit(false);
  RemoveHook();
  recorder_.Stop();
  insertion_.reset();
  buttonState_.fill(0);
  hotButton_ = md::kNoButton;
  *working_ = ctx_.macros;
  // A library written elsewhere may hold its records in another order than the sorted list:
  // each record is put at its name's place whole, and the keys follow it on OK.
  moves_ = MacroMoves(working_->MacroCount());
  SortMacros(*working_, &moves_);
  recordDelays_ = false;
  loop_ = false;
  steps_ = StepBuffers{};
  macroList_->ResetContent();
  stepList_->ResetContent();

  for (std::size_t i = 0; i < library_layout::kRecordCount; ++i) {
    const auto record = std::as_const(*working_).Record(i);
    if (record.InUse()) macroList_->AddString(Q(record.Name()));
  }
  {
    const QSignalBlocker quiet(loopBox_);
    loopBox_->setText(QStringLiteral("1"));
    loopBox_->setEnabled(false);
  }
  if (macroList_->GetCount() > 0) {
    macroList_->SetCurSel(0);
    ShowSelectedMacro();
  }
  nameTimer_.start();
  RepaintAll();
}

void MacroManagerDialog::done(int result) {
  // The hook (and the keyboard grab with it) never outlives the dialog, however it ends.
  macroList_->EndEdit(false);
  stepList_->EndEdit(false);
  RemoveHook();
  recorder_.Stop();
  insertion_.reset();
  nameTimer_.stop();
  QDialog::done(result);
}

void MacroManagerDialog::Tell(const QString& text) {
  if (prompts_.tell) prompts_.tell(Q(md::kCaption), text);
}

// ---- the macro list ------------------------------------------------------------------------

void MacroManagerDialog::SetLoopOption(bool on, std::uint16_t count) {
  loop_ = on;
  loopBox_->setEnabled(on);
  const QSignalBlocker quiet(loopBox_);
  // A count stored by another program may have more digits than the user can type: it is shown
  // and kept whole until the user edits it.
  const QString text = QString::number(count);
  loopBox_->setMaxLength(std::max<int>(md::kLoopDigits, static_cast<int>(text.size())));
  loopBox_->setText(text);
  // The count shown is the count stored, also when the box's text did not change.
  OnLoopTextChanged(loopBox_->text());
}

void MacroManagerDialog::ShowSelectedMacro() {
  const int selected = macroList_->CurSel();
  if (selected < 0) return;
  const auto record = std::as_const(*working_).Record(static_cast<std::size_t>(selected));
  recordDelays_ = record.RecordDelays();
  const LoopSetting loop = LoopSettingOf(record.LoopCount());
  steps_ = record.Steps();
  SetLoopOption(loop.loop, loop.count);
  FillStepRows();
  RepaintAll();
}

void MacroManagerDialog::FillStepRows(int selectRow) {
  stepList_->ResetContent();
  for (const StepRow& row : StepRows(steps_, ctx_.keyNames)) stepList_->AddStepRow(row);
  if (selectRow >= 0 && selectRow < stepList_->GetCount()) stepList_->SetCurSel(selectRow);
}

void MacroManagerDialog::StoreStepBuffers() {
  const int selected = macroList_->CurSel();
  if (selected < 0) return;
  MacroRecordRef record = working_->Record(static_cast<std::size_t>(selected));
  const QString name = macroList_->GetText(selected);
  if (!name.isEmpty()) record.SetName(U16(name));
  record.SetLoopCount(StoredLoopCount({loop_, LoopCountOf(loopBox_->text())}));
  record.SetRecordDelays(recordDelays_);
  record.StoreSteps(steps_);
}

void MacroManagerDialog::SyncNamesFromList() {
  const int n = macroList_->GetCount();
  for (int i = 0; i < n && i < static_cast<int>(kMaxMacros); ++i) {
    const QString name = macroList_->GetText(i);
    if (!name.isEmpty()) working_->Record(static_cast<std::size_t>(i)).SetName(U16(name));
  }
}

bool MacroManagerDialog::CheckNewName(const QString&, const QString& newText) {
  switch (CheckMacroName(U16(newText))) {
    case MacroNameProblem::Empty:
      // An empty name would end the macros in use at this record: the old name stays, silently.
      return false;
    case MacroNameProblem::TooLong:
      Tell(QStringLiteral("宏指令名称最多 %1 个字符，名称未更改。\n请双击名称，输入一个较短的名称。")
               .arg(macro_record_layout::kMaxNameLength));
      return false;
    case MacroNameProblem::ControlCharacter:
      Tell(QStringLiteral("宏指令名称不能含有制表符、换行符等控制字符，名称未更改。\n请双击名称，重新输入名称。"));
      return false;
    case MacroNameProblem::None: break;
  }
  return true;
}

void MacroManagerDialog::OnMacroRenamed(int newIndex, const QString&, int startIndex) {
  const QString newName = macroList_->GetText(newIndex);
  const RenameMacroResult moved =
      RenameMacro(*working_, static_cast<std::size_t>(startIndex), U16(newName), &moves_);
  if (moved.renamed && static_cast<int>(moved.position) != newIndex) {
    // The list and the library order names alike; should they ever differ, the list follows
    // the library so that record i stays the macro shown at position i.
    const QSignalBlocker quiet(macroList_);
    macroList_->DeleteString(newIndex);
    macroList_->InsertString(static_cast<int>(moved.position), newName);
    macroList_->SetCurSel(static_cast<int>(moved.position));
  }
}

void MacroManagerDialog::OnLoopTextEdited(const QString& text) {
  if (text.size() <= md::kLoopDigits) loopBox_->setMaxLength(md::kLoopDigits);
}

void MacroManagerDialog::OnLoopTextChanged(const QString& text) {
  const int selected = macroList_->CurSel();
  if (selected < 0) return;
  working_->Record(static_cast<std::size_t>(selected)).SetLoopCount(LoopCountOf(text));
}

void MacroManagerDialog::EndEdits() {
  // An edit in place belongs to the row it was opened on: it ends (and is kept) before the list
  // changes under it.
  stepList_->EndEdit(true);
  macroList_->EndEdit(true);
}

void MacroManagerDialog::NewCommand() {
  EndEdits();
  const auto position = NewMacro(*working_, &moves_);
  if (!position) return;  // 32 macros: the keyboard has no slot for another
  const QString name = Q(working_->Record(*position).Name());
  const int index = macroList_->AddString(name);
  macroList_->SetCurSel(index);

  stepList_->ResetContent();
  steps_ = StepBuffers{};
  recorder_.Stop();
  insertion_.reset();
  recordDelays_ = false;
  RemoveHook();
  SetLoopOption(false, 1);
  RepaintAll();
}

void MacroManagerDialog::DeleteCommand() {
  EndEdits();
  // OK by accident would lose the macro: Cancel is the default answer.
  if (!AskDestructive(prompts_, Q(md::kCaption), QStringLiteral("确认删除吗？"))) return;
  const int selected = macroList_->CurSel();
  if (selected < 0) {
    Tell(QStringLiteral("请选择一个宏指令文件删除\n"));
    return;
  }
  const DeleteMacroResult deleted = DeleteMacro(*working_, static_cast<std::size_t>(selected), &moves_);
  macroList_->DeleteString(selected);
  stepList_->ResetContent();
  steps_ = StepBuffers{};
  macroList_->SetCurSel(deleted.select ? static_cast<int>(*deleted.select) : -1);
  ShowSelectedMacro();
  RemoveHook();
  recorder_.Stop();
  insertion_.reset();
  RepaintAll();
}

void MacroManagerDialog::OkCommand() {
  RemoveHook();
  EndEdits();
  SyncNamesFromList();
  const int selected = macroList_->CurSel();
  if (loop_ && selected >= 0)
    working_->Record(static_cast<std::size_t>(selected)).SetLoopCount(LoopCountOf(loopBox_->text()));
  // The program's library changes only once the main window has written it (Edit()).
  accept();
}

void MacroManagerDialog::OnSkinButton(int button) {
  switch (button) {
    case md::kRecordButton:
      RecordCommand();
      break;
    case md::kDelaysCheck:
      recordDelays_ = !recordDelays_;
      break;
    case md::kLoopCheck:
      loop_ = !loop_;
      loopBox_->setEnabled(loop_);
      if (!loop_) loopBox_->setText(QStringLiteral("1"));
      break;
    case md::kNewButton:
      NewCommand();
      break;
    case md::kDeleteButton:
      DeleteCommand();
      break;
    case md::kOkButton:
      OkCommand();
      return;
    case md::kCancelButton:
      reject();
      return;
    default:
      return;
  }
  RepaintAll();
}

// ---- painting and the mouse ------------------------------------------------------------------

void MacroManagerDialog::RepaintAll() {
  SkinFrame frame = BeginSkinFrame(presenter_, SkinFolder(), Q(md::kGroundPicture));
  QPainter& dc = frame.dc();
  const QString folder = SkinFolder();
  const auto button = [&](int i, bool active) {
    const md::SkinButtonDef& b = md::kSkinButtons[static_cast<std::size_t>(i)];
    DrawSkinImage(dc, folder, Q(active ? b.active : b.normal), b.left, b.top);
  };
  DrawText(dc, md::kTitleText);
  for (const md::SkinText& heading : md::kHeadings) DrawText(dc, heading);
  button(md::kRecordButton, buttonState_[md::kRecordButton] == 1);
  DrawText(dc, Recording() ? md::kRecordLabelStop : md::kRecordLabelStart);
  DrawText(dc, md::kDelaysLabel1);
  DrawText(dc, md::kDelaysLabel2);
  button(md::kLoopCheck, loop_);
  loopBox_->setEnabled(loop_);
  DrawText(dc, md::kLoopLabel);
  button(md::kNewButton, buttonState_[md::kNewButton] == 1);
  DrawText(dc, md::kNewLabel);
  button(md::kDeleteButton, buttonState_[md::kDeleteButton] == 1);
  DrawText(dc, md::kDeleteLabel);
  button(md::kOkButton, buttonState_[md::kOkButton] == 1);
  DrawText(dc, md::kOkLabel);
  button(md::kCancelButton, buttonState_[md::kCancelButton] == 1);
  DrawText(dc, md::kCancelLabel);
  button(md::kDelaysCheck, recordDelays_);
  EndSkinFrame(frame);
}

void MacroManagerDialog::paintEvent(QPaintEvent* event) {
  if (presenter_.picture().isNull()) RepaintAll();
  presenter_.Paint(event);
}

void MacroManagerDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  RepaintAll();
}

void MacroManagerDialog::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    move(event->globalPosition().toPoint() - dragAnchor_);
    return;
  }
  const QPoint p = event->position().toPoint();
  const int hit = md::HitTestSkinButton(p.x(), p.y());
  if (hit == hotButton_) return;
  hotButton_ = hit;
  if (hit == md::kNoButton || md::HasHoverFace(hit)) {
    for (int i = 0; i < md::kSkinButtonCount; ++i)
      if (md::HasHoverFace(i)) buttonState_[static_cast<std::size_t>(i)] = (i == hit) ? 1 : 0;
    RepaintAll();
  }
}

void MacroManagerDialog::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton && md::HitTestSkinButton(p.x(), p.y()) == md::kNoButton) {
    // Dragging on any free part of the dialog moves it.
    if (QWindow* handle = windowHandle(); handle && handle->startSystemMove()) return;
    dragging_ = true;
    dragAnchor_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    return;
  }
  QDialog::mousePressEvent(event);
}

void MacroManagerDialog::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QDialog::mouseReleaseEvent(event);
  if (dragging_) {
    dragging_ = false;
    return;
  }
  const QPoint p = event->position().toPoint();
  hotButton_ = md::HitTestSkinButton(p.x(), p.y());
  OnSkinButton(hotButton_);
}

void MacroManagerDialog::keyPressEvent(QKeyEvent* event) {
  // Enter and Escape belong to the focused control (the in-place edit box); they never end the
  // dialog.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace velmora::gui
