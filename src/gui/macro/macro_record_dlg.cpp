// The macro manager: opening, the macro list (New, Delete, rename, selection), showing and
// storing a macro's steps, the options, OK and Cancel, painting and the mouse.
#include "gui/macro/macro_record_dlg.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QWindow>

#include "core/macro/macro_list.h"
#include "core/macro/macro_name.h"
#include "core/macro/step_rows.h"
#include "gui/app/app_context.h"
#include "gui/macro/macro_dialog_layout.h"
#include "gui/macro/transparent_list_box.h"
#include "gui/ui/skin_draw.h"
#include "gui/ui/skin_image.h"

namespace velmora::gui {

namespace md = macro_dialog;

namespace {

// The text must end with a zero character, because fromUtf16 is given no length and reads up to
// the terminator.
QString Q(const char16_t* text) { return QString::fromUtf16(text); }
QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }
std::u16string U16(const QString& text) { return text.toStdU16String(); }

constexpr std::uint32_t kListNormal = 0xFFFFFF;
constexpr std::uint32_t kListSelected = 0xFFFF00;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kNoBack = 0;

// The loop-count box: digits in the box's own text, as the record reads it (0 when not a number).
std::uint16_t LoopCountOf(const QString& text) {
  // Text that is no number, the empty box included, leaves ok false and gives 0. A number above
  // 0xFFFF also gives 0 instead of wrapping: "70000" returns 0, not 4464, and "300" returns 300.
  bool ok = false;
  const uint value = text.toUInt(&ok);
  return ok && value <= 0xFFFF ? static_cast<std::uint16_t>(value) : 0;
}

void DrawText(QPainter& dc, const md::SkinText& t) {
  DrawSkinText(dc, Q(t.text), t.x, t.y, kNoBack, kWhite, t.height, SkinFace::Arial);
}

}  // namespace

CMacroRecordDlg::CMacroRecordDlg(AppContext& context, QWidget* parent)
    : QDialog(parent), m_ctx(context), m_working(std::make_unique<MacroLibrary>()), m_presenter(this) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setWindowTitle(Q(md::kTitle));
  setObjectName(QStringLiteral("macroManager"));
  setMouseTracking(true);
  // A steady clock keeps the times passed to the recorder in OnHookedKey from jumping when the
  // system time is changed. It is held as a function so that it can be replaced.
  m_clock = [] { return std::chrono::steady_clock::now(); };
  m_prompts = MessageBoxPrompts(this);
  UseKeyHook(context.keyHook);

  // Both lists share this setup. Only the macro list is sorted: the step list must keep the order
  // of m_steps, because the step commands pass its row numbers straight to the step functions.
  const auto makeList = [this](const QRect& place, int mode, bool sorted, const char* name) {
    auto* list = new CTransparentListBox(this);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(place);
    list->m_nMode = mode;
    list->SetSorted(sorted);
    list->SetNotify(true);
    list->SetFontAndColours(SkinFace::Arial, 16, kListNormal, kListSelected, true, 2, 0x000000);
    connect(list, &CTransparentListBox::listEditBegin, this, &CMacroRecordDlg::OnListEditBegin);
    return list;
  };
  m_macroList = makeList(md::kMacroListRect, CTransparentListBox::kModeNames, true, "macroList");
  m_stepList = makeList(md::kStepListRect, CTransparentListBox::kModeSteps, false, "stepList");
  connect(m_macroList, &CTransparentListBox::selChange, this, &CMacroRecordDlg::ShowSelectedMacro);
  connect(m_macroList, &CTransparentListBox::listEditRenamed, this, &CMacroRecordDlg::OnMacroRenamed);
  m_macroList->SetTextCheck([this](const QString& o, const QString& n) { return CheckNewName(o, n); });
  connect(m_stepList, &CTransparentListBox::listEditEnd, this, &CMacroRecordDlg::OnDelayEdited);
  // The filter sits on the viewport because a scroll area's mouse events arrive there, and
  // eventFilter compares the watched object with that same viewport.
  m_stepList->viewport()->installEventFilter(this);

  m_loopBox = new QLineEdit(this);
  m_loopBox->setObjectName(QStringLiteral("loopCount"));
  m_loopBox->setGeometry(md::kLoopBoxRect);
  m_loopBox->setMaxLength(md::kLoopDigits);
  // The pattern also accepts an empty box, so the user can clear it before typing. It limits
  // typing only: setText is not held back by a validator, though it is cut to the maximum length.
  m_loopBox->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), m_loopBox));
  m_loopBox->setFont(SkinFont(SkinFace::Arial, 14, 400));
  m_loopBox->setStyleSheet(QStringLiteral("QLineEdit { background: #1E1E1E; color: #FFFFFF; border: 1px solid #484848; }"
                                          "QLineEdit:disabled { color: #7A7A7A; }"));
  // textChanged also fires for setText, so code that must not store the count has to block it.
  // textEdited fires for the user's typing alone, which lets OnLoopTextEdited leave a long stored
  // count untouched.
  connect(m_loopBox, &QLineEdit::textChanged, this, &CMacroRecordDlg::OnLoopTextChanged);
  connect(m_loopBox, &QLineEdit::textEdited, this, &CMacroRecordDlg::OnLoopTextEdited);

  m_nameTimer.setInterval(md::kNameTimerMs);
  connect(&m_nameTimer, &QTimer::timeout, this, &CMacroRecordDlg::SyncNamesFromList);

  const SkinImage ground = LoadSkinImage(SkinPath(SkinFolder(), Q(md::kGroundPicture)));
  if (!ground.isNull()) setFixedSize(ground.width(), ground.height());
  else setFixedSize(410, 440);
}

// This covers a dialog destroyed without passing through done(). RemoveHook does nothing when the
// hook is already gone.
CMacroRecordDlg::~CMacroRecordDlg() { RemoveHook(); }

QString CMacroRecordDlg::SkinFolder() const {
  return QString::fromStdU16String((m_ctx.skinFolder() / "MacroManagement" / "").generic_u16string());
}

// The state is reset before each exec(), so the same dialog object can be run again without steps
// or edits left from the run before.
bool CMacroRecordDlg::Run() {
  OnInitDialog();
  return exec() == QDialog::Accepted;
}

// A null result means the dialog was not accepted and there is nothing to write.
std::unique_ptr<MacroLibraryEdit> CMacroRecordDlg::RunForEdit() { return Run() ? Edit() : nullptr; }

// The caller gets its own copies of the working library and of the moves made to its records, so
// the keys bound to macros can follow them. The dialog never changes m_ctx.macros itself.
std::unique_ptr<MacroLibraryEdit> CMacroRecordDlg::Edit() const {
  auto edit = std::make_unique<MacroLibraryEdit>();
  edit->library = *m_working;
  edit->moves = m_moves;
  return edit;
}

void CMacroRecordDlg::OnInitDialog() {
  m_macroList->EndEdit(false);
  m_stepList->EndEdit(false);
  RemoveHook();
  m_recorder.Stop();
  m_insertion.reset();
  m_buttonState.fill(0);
  m_nHotButton = md::kNoButton;
  *m_working = m_ctx.macros;
  // A library written elsewhere may hold its records in another order than the sorted list:
  // each record is put at its name's place whole, and the keys follow it on OK.
  m_moves = MacroMoves(m_working->MacroCount());
  // Sorting has to come before the list is filled: from here on, row i of the macro list is taken
  // to be record i of the working library.
  SortMacros(*m_working, &m_moves);
  m_bRecordDelays = false;
  m_bLoop = false;
  m_steps = StepBuffers{};
  m_macroList->ResetContent();
  m_stepList->ResetContent();

  for (std::size_t i = 0; i < library_layout::kRecordCount; ++i) {
    const auto record = std::as_const(*m_working).Record(i);
    if (record.InUse()) m_macroList->AddString(Q(record.Name()));
  }
  {
    // The default text is set with signals blocked so that it cannot reach OnLoopTextChanged,
    // which would write it into a selected record.
    const QSignalBlocker quiet(m_loopBox);
    m_loopBox->setText(QStringLiteral("1"));
    m_loopBox->setEnabled(false);
  }
  if (m_macroList->GetCount() > 0) {
    m_macroList->SetCurSel(0);
    ShowSelectedMacro();
  }
  m_nameTimer.start();
  RepaintAll();
}

void CMacroRecordDlg::done(int result) {
  // The hook (and the keyboard grab with it) never outlives the dialog, however it ends.
  m_macroList->EndEdit(false);
  // accept() and reject() both end here. OkCommand has already kept the open edits through
  // EndEdits, so discarding them at this point matters for the other ways of closing.
  m_stepList->EndEdit(false);
  RemoveHook();
  m_recorder.Stop();
  m_insertion.reset();
  m_nameTimer.stop();
  QDialog::done(result);
}

void CMacroRecordDlg::Tell(const QString& text) {
  if (m_prompts.tell) m_prompts.tell(Q(md::kCaption), text);
}

// ---- the macro list ------------------------------------------------------------------------

void CMacroRecordDlg::SetLoopOption(bool on, std::uint16_t count) {
  m_bLoop = on;
  m_loopBox->setEnabled(on);
  const QSignalBlocker quiet(m_loopBox);
  // A count stored by another program may have more digits than the user can type: it is shown
  // and kept whole until the user edits it.
  const QString text = QString::number(count);
  // The limit is raised before setText, which would otherwise cut the number. With a limit of 3
  // digits, a stored 12345 raises it to 5; a stored 20 leaves it at 3.
  m_loopBox->setMaxLength(std::max<int>(md::kLoopDigits, static_cast<int>(text.size())));
  m_loopBox->setText(text);
  // The count shown is the count stored, also when the box's text did not change.
  OnLoopTextChanged(m_loopBox->text());
}

void CMacroRecordDlg::ShowSelectedMacro() {
  const int selected = m_macroList->CurSel();
  // Without a selection the steps and options stay as they are, so a caller that has removed the
  // last macro must clear m_steps and the step list itself, as DeleteCommand does.
  if (selected < 0) return;
  const auto record = std::as_const(*m_working).Record(static_cast<std::size_t>(selected));
  m_bRecordDelays = record.RecordDelays();
  const LoopSetting loop = LoopSettingOf(record.LoopCount());
  m_steps = record.Steps();
  SetLoopOption(loop.loop, loop.count);
  FillStepRows();
  RepaintAll();
}

void CMacroRecordDlg::FillStepRows(int selectRow) {
  // The rows are rebuilt from m_steps and never patched, which keeps row numbers and steps in
  // agreement. A selectRow outside the new rows, for example after steps were removed, selects
  // nothing.
  m_stepList->ResetContent();
  for (const StepRow& row : StepRows(m_steps, m_ctx.keyNames)) m_stepList->AddStepRow(row);
  if (selectRow >= 0 && selectRow < m_stepList->GetCount()) m_stepList->SetCurSel(selectRow);
}

void CMacroRecordDlg::StoreStepBuffers() {
  // m_steps is the editing copy of the selected macro's steps. Whoever changes it calls this
  // before the selection moves, or the change is lost when ShowSelectedMacro loads the next
  // record.
  const int selected = m_macroList->CurSel();
  if (selected < 0) return;
  MacroRecordRef record = m_working->Record(static_cast<std::size_t>(selected));
  const QString name = m_macroList->GetText(selected);
  if (!name.isEmpty()) record.SetName(U16(name));
  record.SetLoopCount(StoredLoopCount({m_bLoop, LoopCountOf(m_loopBox->text())}));
  record.SetRecordDelays(m_bRecordDelays);
  record.StoreSteps(m_steps);
}

void CMacroRecordDlg::SyncNamesFromList() {
  // Names are copied by position, so this relies on list and library having the same order. It
  // runs on every timer tick and once more on OK, which catches a name changed since the last
  // tick.
  const int n = m_macroList->GetCount();
  for (int i = 0; i < n && i < static_cast<int>(kMaxMacros); ++i) {
    const QString name = m_macroList->GetText(i);
    if (!name.isEmpty()) m_working->Record(static_cast<std::size_t>(i)).SetName(U16(name));
  }
}

bool CMacroRecordDlg::CheckNewName(const QString&, const QString& newText) {
  // Only the new text is examined, so a name equal to another macro's is not refused here.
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

void CMacroRecordDlg::OnMacroRenamed(int newIndex, const QString&, int startIndex) {
  const QString newName = m_macroList->GetText(newIndex);
  // startIndex is the record's place before the rename, newIndex the row the sorted list gave it
  // afterwards. With A, B, C, renaming A to D gives startIndex 0 and newIndex 2, and the library
  // must move record 0 to position 2 as well. m_moves notes the change for the keys.
  const RenameMacroResult moved =
      RenameMacro(*m_working, static_cast<std::size_t>(startIndex), U16(newName), &m_moves);
  if (moved.renamed && static_cast<int>(moved.position) != newIndex) {
    // The list and the library order names alike; should they ever differ, the list follows
    // the library so that record i stays the macro shown at position i.
    const QSignalBlocker quiet(m_macroList);
    // Signals stay blocked through all three calls: a selChange in between would run
    // ShowSelectedMacro while rows and records do not match.
    m_macroList->DeleteString(newIndex);
    m_macroList->InsertString(static_cast<int>(moved.position), newName);
    m_macroList->SetCurSel(static_cast<int>(moved.position));
  }
}

void CMacroRecordDlg::OnLoopTextEdited(const QString& text) {
  // setMaxLength cuts longer text, so the normal limit returns only once the user's own editing
  // has made the text short enough. Restoring it earlier would drop digits from a long stored
  // count.
  if (text.size() <= md::kLoopDigits) m_loopBox->setMaxLength(md::kLoopDigits);
}

void CMacroRecordDlg::OnLoopTextChanged(const QString& text) {
  const int selected = m_macroList->CurSel();
  if (selected < 0) return;
  m_working->Record(static_cast<std::size_t>(selected)).SetLoopCount(LoopCountOf(text));
}

void CMacroRecordDlg::EndEdits() {
  // An edit in place belongs to the row it was opened on: it ends (and is kept) before the list
  // changes under it.
  m_stepList->EndEdit(true);
  // The name edit ends last because it can move the selected record through OnMacroRenamed, while
  // a delay edit stores into the record selected at that moment. Commands read the selection only
  // after this call.
  m_macroList->EndEdit(true);
}

void CMacroRecordDlg::NewCommand() {
  EndEdits();
  const auto position = NewMacro(*m_working, &m_moves);
  if (!position) return;  // 32 macros: the keyboard has no slot for another
  const QString name = Q(m_working->Record(*position).Name());
  const int index = m_macroList->AddString(name);
  // The new row must be selected before SetLoopOption below, which writes the count into the
  // record of the selected row.
  m_macroList->SetCurSel(index);

  m_stepList->ResetContent();
  // Without this, the next StoreStepBuffers would write the previous macro's steps into the new
  // record.
  m_steps = StepBuffers{};
  m_recorder.Stop();
  m_insertion.reset();
  m_bRecordDelays = false;
  RemoveHook();
  SetLoopOption(false, 1);
  RepaintAll();
}

void CMacroRecordDlg::DeleteCommand() {
  EndEdits();
  // OK by accident would lose the macro: Cancel is the default answer.
  if (!AskDestructive(m_prompts, Q(md::kCaption), QStringLiteral("确认删除吗？"))) return;
  // The row is read after EndEdits and the question, since finishing a rename may have moved the
  // macro to another row.
  const int selected = m_macroList->CurSel();
  if (selected < 0) {
    Tell(QStringLiteral("请选择一个宏指令文件删除\n"));
    return;
  }
  // The library record and the list row are removed with the same index, so the two stay aligned.
  const DeleteMacroResult deleted = DeleteMacro(*m_working, static_cast<std::size_t>(selected), &m_moves);
  m_macroList->DeleteString(selected);
  m_stepList->ResetContent();
  m_steps = StepBuffers{};
  // When no macro is left to select, -1 makes ShowSelectedMacro return at once, and the steps
  // cleared above stay empty.
  m_macroList->SetCurSel(deleted.select ? static_cast<int>(*deleted.select) : -1);
  ShowSelectedMacro();
  RemoveHook();
  m_recorder.Stop();
  m_insertion.reset();
  RepaintAll();
}

void CMacroRecordDlg::OkCommand() {
  // The hook goes first, so that no further key can change the steps while the edits are being
  // stored.
  RemoveHook();
  EndEdits();
  SyncNamesFromList();
  const int selected = m_macroList->CurSel();
  if (m_bLoop && selected >= 0)
    m_working->Record(static_cast<std::size_t>(selected)).SetLoopCount(LoopCountOf(m_loopBox->text()));
  // The program's library changes only once the main window has written it (Edit()).
  accept();
}

void CMacroRecordDlg::OnSkinButton(int button) {
  switch (button) {
    case md::kRecordButton:
      RecordCommand();
      break;
    case md::kDelaysCheck:
      // The recorder is given this flag with every key, so a change during a recording takes
      // effect from the next key.
      m_bRecordDelays = !m_bRecordDelays;
      break;
    case md::kLoopCheck:
      m_bLoop = !m_bLoop;
      m_loopBox->setEnabled(m_bLoop);
      // If the box held another number, this setText also stores 1 in the selected record through
      // OnLoopTextChanged.
      if (!m_bLoop) m_loopBox->setText(QStringLiteral("1"));
      break;
    case md::kNewButton:
      NewCommand();
      break;
    case md::kDeleteButton:
      DeleteCommand();
      break;
    case md::kOkButton:
      OkCommand();
      // OK and Cancel have ended the dialog, so they skip the repaint below.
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

void CMacroRecordDlg::RepaintAll() {
  // The whole picture is composed here and kept by m_presenter; paintEvent only shows it. A change
  // to the state drawn below therefore stays invisible until this runs again.
  SkinFrame frame = BeginSkinFrame(m_presenter, SkinFolder(), Q(md::kGroundPicture));
  QPainter& dc = frame.dc();
  const QString folder = SkinFolder();
  const auto button = [&](int i, bool active) {
    const md::SkinButtonDef& b = md::kSkinButtons[static_cast<std::size_t>(i)];
    DrawSkinImage(dc, folder, Q(active ? b.active : b.normal), b.left, b.top);
  };
  DrawText(dc, md::kTitleText);
  for (const md::SkinText& heading : md::kHeadings) DrawText(dc, heading);
  button(md::kRecordButton, m_buttonState[md::kRecordButton] == 1);
  // The label follows the recorder's state, which is why code that starts or stops a recording
  // repaints afterwards.
  DrawText(dc, Recording() ? md::kRecordLabelStop : md::kRecordLabelStart);
  DrawText(dc, md::kDelaysLabel1);
  DrawText(dc, md::kDelaysLabel2);
  button(md::kLoopCheck, m_bLoop);
  // Setting this on each repaint keeps the box in step with m_bLoop whichever path changed it.
  m_loopBox->setEnabled(m_bLoop);
  DrawText(dc, md::kLoopLabel);
  button(md::kNewButton, m_buttonState[md::kNewButton] == 1);
  DrawText(dc, md::kNewLabel);
  button(md::kDeleteButton, m_buttonState[md::kDeleteButton] == 1);
  DrawText(dc, md::kDeleteLabel);
  button(md::kOkButton, m_buttonState[md::kOkButton] == 1);
  DrawText(dc, md::kOkLabel);
  button(md::kCancelButton, m_buttonState[md::kCancelButton] == 1);
  DrawText(dc, md::kCancelLabel);
  button(md::kDelaysCheck, m_bRecordDelays);
  EndSkinFrame(frame);
}

void CMacroRecordDlg::paintEvent(QPaintEvent* event) {
  // A paint can arrive before a picture has been composed; it is then made on demand.
  if (m_presenter.picture().isNull()) RepaintAll();
  m_presenter.Paint(event);
}

void CMacroRecordDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  RepaintAll();
}

void CMacroRecordDlg::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragging) {
    move(event->globalPosition().toPoint() - m_dragAnchor);
    return;
  }
  const QPoint p = event->position().toPoint();
  const int hit = md::HitTestSkinButton(p.x(), p.y());
  // Movement within the same button, or within free space, ends here and saves composing the
  // picture for every mouse event.
  if (hit == m_nHotButton) return;
  m_nHotButton = hit;
  if (hit == md::kNoButton || md::HasHoverFace(hit)) {
    for (int i = 0; i < md::kSkinButtonCount; ++i)
      if (md::HasHoverFace(i)) m_buttonState[static_cast<std::size_t>(i)] = (i == hit) ? 1 : 0;
    RepaintAll();
  }
}

void CMacroRecordDlg::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton && md::HitTestSkinButton(p.x(), p.y()) == md::kNoButton) {
    // Dragging on any free part of the dialog moves it.
    if (QWindow* handle = windowHandle(); handle && handle->startSystemMove()) return;
    // This is the fallback when the window system does not take over the move; mouseMoveEvent then
    // moves the dialog itself.
    m_dragging = true;
    // The anchor is the pointer's distance from the frame's corner. A press at (500, 300) with the
    // frame at (400, 250) gives (100, 50); moving the pointer to (520, 310) then puts the frame at
    // (420, 260).
    m_dragAnchor = event->globalPosition().toPoint() - frameGeometry().topLeft();
    return;
  }
  QDialog::mousePressEvent(event);
}

void CMacroRecordDlg::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QDialog::mouseReleaseEvent(event);
  // The release that ends a drag must not count as a click on a button that happens to lie under
  // the pointer.
  if (m_dragging) {
    m_dragging = false;
    return;
  }
  const QPoint p = event->position().toPoint();
  // Buttons act on release, and the place of the release decides which one. Free space gives
  // kNoButton, which OnSkinButton ignores.
  m_nHotButton = md::HitTestSkinButton(p.x(), p.y());
  OnSkinButton(m_nHotButton);
}

void CMacroRecordDlg::keyPressEvent(QKeyEvent* event) {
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
