// The macro manager: opening, the macro list (New, Delete, rename, selection), showing and storing
// a macro's steps, the options, OK and Cancel, painting and the pointer.
#include "screens/macro_manager/macro_manager_screen.h"

#include <algorithm>
#include <string>

#include "core/macro/macro_list.h"
#include "core/macro/macro_name.h"
#include "core/macro/step_rows.h"
#include "core/model/utf16.h"
#include "screens/label_place.h"
#include "screens/text/texts.h"

namespace velmora::screens {

namespace {

constexpr Colour kWhite{255, 255, 255};

std::u16string Digits(unsigned value) {
  const std::string text = std::to_string(value);
  return {text.begin(), text.end()};
}

// The loop-count box: digits in the box's own text, as the record reads it (0 when not a number).
std::uint16_t LoopCountOf(const std::u16string& text) {
  if (text.empty()) return 0;
  unsigned value = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return 0;
    value = value * 10 + static_cast<unsigned>(c - u'0');
    if (value > 0xFFFF) return 0;
  }
  return static_cast<std::uint16_t>(value);
}

TextStyle LabelStyle(const MacroText& label) {
  TextStyle style;
  style.face = Face::Arial;
  style.cellHeight = label.height;
  style.colour = kWhite;
  return style;
}

void DrawLabel(Canvas& canvas, const MacroText& label) {
  canvas.DrawText(Text(label.text), {label.x, label.y, 0, 0}, LabelStyle(label));
}

// The buttons were drawn for their Chinese words: a longer word that would run past the button's
// right edge from the label's place is centred on the button instead.
void DrawButtonLabel(Canvas& canvas, const MacroText& label, MacroButton button) {
  const MacroButtonArea& area = AreaOf(button);
  const TextStyle style = LabelStyle(label);
  const std::string& text = Text(label.text);
  const int x = LabelLeftInArea(label.x, canvas.TextWidth(text, style), area.left, area.right);
  canvas.DrawText(text, {x, label.y, 0, 0}, style);
}

}  // namespace

MacroManagerScreen::MacroManagerScreen(ProgramState& state, MacroManagerFrontEnd& frontEnd)
    : state_(state), frontEnd_(frontEnd), working_(std::make_unique<MacroLibrary>()) {
  clock_ = [] { return std::chrono::steady_clock::now(); };
  macroList_.SetSorted(true);
  macroList_.userSelectionChanged = [this] { ShowSelectedMacro(); };
  macroList_.editBegins = [this] { OnListEditBegin(); };
  macroList_.textCheck = [this](const std::u16string&, const std::u16string& newText) { return CheckNewName(newText); };
  macroList_.renamed = [this](int newIndex, const std::u16string&, int startIndex) { OnMacroRenamed(newIndex, startIndex); };
  stepList_.editBegins = [this] { OnListEditBegin(); };
  // The step list's menu opens when the right button comes up.
  stepList_.SetMenuOn(MenuButtonEdge::Release);
  stepList_.delayEdited = [this](int row, std::uint32_t delayMs) { OnDelayEdited(row, delayMs); };
}

void MacroManagerScreen::Open() {
  macroList_.EndEdit(false);
  stepList_.EndEdit(false);
  RemoveHook();
  recorder_.Stop();
  insertion_.reset();
  hovered_.fill(false);
  hotButton_.reset();
  *working_ = state_.macros;
  // A library written elsewhere may hold its records in another order than the sorted list:
  // each record is put at its name's place whole, and the keys follow it on OK.
  moves_ = MacroMoves(working_->MacroCount());
  SortMacros(*working_, &moves_);
  recordDelays_ = false;
  loop_ = false;
  steps_ = StepBuffers{};
  macroList_.Clear();
  stepList_.Clear();

  for (std::size_t i = 0; i < library_layout::kRecordCount; ++i) {
    const auto record = std::as_const(*working_).Record(i);
    if (record.InUse()) macroList_.Add(record.Name());
  }
  frontEnd_.ShowLoopBoxText(u"1", kLoopDigits);
  frontEnd_.EnableLoopBox(false);
  if (macroList_.Count() > 0) {
    macroList_.Select(0);
    ShowSelectedMacro();
  }
  frontEnd_.RunNameTimer(true);
  frontEnd_.Repaint();
}

void MacroManagerScreen::Closed() {
  macroList_.EndEdit(false);
  stepList_.EndEdit(false);
  RemoveHook();
  recorder_.Stop();
  insertion_.reset();
  frontEnd_.RunNameTimer(false);
}

std::unique_ptr<MacroLibraryEdit> MacroManagerScreen::Edit() const {
  auto edit = std::make_unique<MacroLibraryEdit>();
  edit->library = *working_;
  edit->moves = moves_;
  return edit;
}

void MacroManagerScreen::Tell(const std::string& text) const { prompts_.Tell(Text(kMacroManagerCaption), text); }

// ---- the macro list --------------------------------------------------------------------------

void MacroManagerScreen::SetLoopOption(bool on, std::uint16_t count) {
  loop_ = on;
  frontEnd_.EnableLoopBox(on);
  // A count stored by another program may have more digits than the user can type: it is shown
  // and kept whole until the user edits it.
  const std::u16string text = Digits(count);
  frontEnd_.ShowLoopBoxText(text, std::max<int>(kLoopDigits, static_cast<int>(text.size())));
  // The count shown is the count stored, also when the box's text did not change.
  LoopTextChanged(frontEnd_.LoopBoxText());
}

void MacroManagerScreen::ShowSelectedMacro() {
  const int selected = macroList_.Selected();
  if (selected < 0) return;
  const auto record = std::as_const(*working_).Record(static_cast<std::size_t>(selected));
  recordDelays_ = record.RecordDelays();
  const LoopSetting loop = LoopSettingOf(record.LoopCount());
  steps_ = record.Steps();
  SetLoopOption(loop.loop, loop.count);
  FillStepRows();
  frontEnd_.Repaint();
}

void MacroManagerScreen::FillStepRows(int selectRow) {
  stepList_.Clear();
  for (const StepRow& row : StepRows(steps_, state_.keyNames)) stepList_.AddStepRow(row);
  if (selectRow >= 0 && selectRow < stepList_.Count()) stepList_.Select(selectRow);
}

void MacroManagerScreen::StoreStepBuffers() {
  const int selected = macroList_.Selected();
  if (selected < 0) return;
  MacroRecordRef record = working_->Record(static_cast<std::size_t>(selected));
  const std::u16string name = macroList_.Text(selected);
  if (!name.empty()) record.SetName(name);
  record.SetLoopCount(StoredLoopCount({loop_, LoopCountOf(frontEnd_.LoopBoxText())}));
  record.SetRecordDelays(recordDelays_);
  record.StoreSteps(steps_);
}

void MacroManagerScreen::SyncNamesFromList() {
  const int n = macroList_.Count();
  for (int i = 0; i < n && i < static_cast<int>(kMaxMacros); ++i) {
    const std::u16string name = macroList_.Text(i);
    if (!name.empty()) working_->Record(static_cast<std::size_t>(i)).SetName(name);
  }
}

bool MacroManagerScreen::CheckNewName(const std::u16string& newText) {
  switch (CheckMacroName(newText)) {
    case MacroNameProblem::Empty:
      // An empty name would end the macros in use at this record: the old name stays, silently.
      return false;
    case MacroNameProblem::TooLong:
      Tell(Text("macros.message.name_too_long", {{"count", std::to_string(macro_record_layout::kMaxNameLength)}}));
      return false;
    case MacroNameProblem::ControlCharacter:
      Tell(Text("macros.message.name_control_character"));
      return false;
    case MacroNameProblem::None: break;
  }
  return true;
}

void MacroManagerScreen::OnMacroRenamed(int newIndex, int startIndex) {
  const std::u16string newName = macroList_.Text(newIndex);
  const RenameMacroResult moved = RenameMacro(*working_, static_cast<std::size_t>(startIndex), newName, &moves_);
  if (moved.renamed && static_cast<int>(moved.position) != newIndex) {
    // The list and the library order names alike; should they ever differ, the list follows
    // the library so that record i stays the macro shown at position i.
    macroList_.Remove(newIndex);
    macroList_.Insert(static_cast<int>(moved.position), newName);
    macroList_.Select(static_cast<int>(moved.position));
  }
}

void MacroManagerScreen::LoopTextEdited(const std::u16string& text) {
  if (static_cast<int>(text.size()) <= kLoopDigits) frontEnd_.SetLoopBoxLimit(kLoopDigits);
}

void MacroManagerScreen::LoopTextChanged(const std::u16string& text) {
  const int selected = macroList_.Selected();
  if (selected < 0) return;
  working_->Record(static_cast<std::size_t>(selected)).SetLoopCount(LoopCountOf(text));
}

void MacroManagerScreen::EndEdits() {
  // An edit in place belongs to the row it was opened on: it ends (and is kept) before the list
  // changes under it.
  stepList_.EndEdit(true);
  macroList_.EndEdit(true);
}

void MacroManagerScreen::NewCommand() {
  EndEdits();
  const auto position = NewMacro(*working_, &moves_, Utf8ToUtf16(Text("default_name.macro")));
  if (!position) return;  // 32 macros: the keyboard has no slot for another
  const int index = macroList_.Add(working_->Record(*position).Name());
  macroList_.Select(index);

  stepList_.Clear();
  steps_ = StepBuffers{};
  recorder_.Stop();
  insertion_.reset();
  recordDelays_ = false;
  RemoveHook();
  SetLoopOption(false, 1);
}

void MacroManagerScreen::DeleteCommand() {
  EndEdits();
  // OK by accident would lose the macro: Cancel is the default answer.
  if (!prompts_.AskDestructive(Text(kMacroManagerCaption), Text("macros.delete_question"))) return;
  const int selected = macroList_.Selected();
  if (selected < 0) {
    Tell(Text("macros.message.select_to_delete"));
    return;
  }
  const DeleteMacroResult deleted = DeleteMacro(*working_, static_cast<std::size_t>(selected), &moves_);
  macroList_.Remove(selected);
  stepList_.Clear();
  steps_ = StepBuffers{};
  macroList_.Select(deleted.select ? static_cast<int>(*deleted.select) : -1);
  ShowSelectedMacro();
  RemoveHook();
  recorder_.Stop();
  insertion_.reset();
}

void MacroManagerScreen::OkCommand() {
  RemoveHook();
  EndEdits();
  SyncNamesFromList();
  const int selected = macroList_.Selected();
  if (loop_ && selected >= 0)
    working_->Record(static_cast<std::size_t>(selected)).SetLoopCount(LoopCountOf(frontEnd_.LoopBoxText()));
  // The program's library changes only once the main window has written it (Edit()).
  frontEnd_.EndDialog(true);
}

void MacroManagerScreen::Press(MacroButton button) {
  switch (button) {
    case MacroButton::Record: RecordCommand(); break;
    case MacroButton::RecordDelays: recordDelays_ = !recordDelays_; break;
    case MacroButton::Loop:
      loop_ = !loop_;
      frontEnd_.EnableLoopBox(loop_);
      if (!loop_) {
        frontEnd_.ShowLoopBoxText(u"1", kLoopDigits);
        LoopTextChanged(u"1");
      }
      break;
    case MacroButton::New: NewCommand(); break;
    case MacroButton::Delete: DeleteCommand(); break;
    case MacroButton::Ok: OkCommand(); return;
    case MacroButton::Cancel: frontEnd_.EndDialog(false); return;
  }
  frontEnd_.Repaint();
}

// ---- painting and the pointer ----------------------------------------------------------------

int MacroManagerScreen::Face(MacroButton button) const {
  switch (button) {
    case MacroButton::RecordDelays: return recordDelays_ ? 1 : 0;
    case MacroButton::Loop: return loop_ ? 1 : 0;
    default: return hovered_[static_cast<std::size_t>(button)] ? 1 : 0;
  }
}

void MacroManagerScreen::Paint(Canvas& canvas) const {
  const auto button = [&](MacroButton b) {
    const MacroButtonArea& area = AreaOf(b);
    const char* file = Face(b) == 1 ? area.active : area.normal;
    canvas.DrawWholePicture(Picture::SkinFile(std::string(kMacroManagerSkinFolder) + file), {area.left, area.top});
  };
  DrawLabel(canvas, kMacroTitleText);
  for (const MacroText& heading : kMacroHeadings) DrawLabel(canvas, heading);
  button(MacroButton::Record);
  DrawButtonLabel(canvas, Recording() ? kRecordLabelStop : kRecordLabelStart, MacroButton::Record);
  DrawLabel(canvas, kDelaysLabel1);
  DrawLabel(canvas, kDelaysLabel2);
  button(MacroButton::Loop);
  DrawLabel(canvas, kLoopLabel);
  button(MacroButton::New);
  DrawButtonLabel(canvas, kNewLabel, MacroButton::New);
  button(MacroButton::Delete);
  DrawButtonLabel(canvas, kDeleteLabel, MacroButton::Delete);
  button(MacroButton::Ok);
  DrawButtonLabel(canvas, kOkLabel, MacroButton::Ok);
  button(MacroButton::Cancel);
  DrawButtonLabel(canvas, kCancelLabel, MacroButton::Cancel);
  button(MacroButton::RecordDelays);
}

void MacroManagerScreen::PointerMoved(Point at) {
  const std::optional<MacroButton> hit = HitTestMacroButton(at);
  if (hit == hotButton_) return;
  hotButton_ = hit;
  if (!hit || HasHoverFace(*hit)) {
    for (int i = 0; i < kMacroButtonCount; ++i) {
      const auto b = static_cast<MacroButton>(i);
      if (HasHoverFace(b)) hovered_[static_cast<std::size_t>(i)] = hit == b;
    }
    frontEnd_.Repaint();
  }
}

void MacroManagerScreen::LeftClickReleased(Point at) {
  hotButton_ = HitTestMacroButton(at);
  if (hotButton_) Press(*hotButton_);
}

}  // namespace velmora::screens
