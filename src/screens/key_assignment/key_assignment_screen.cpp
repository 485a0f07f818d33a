/*
 * Turns clicks, captured keys and focus changes into an AssignmentRequest and the look that is
 * painted. An opening runs BeginOpening, then LoadFromRecord, then FinishOpening; after that
 * ReleaseAt handles the clicks and the capture methods fill the keys. Both objects outlive one
 * opening, so each step resets just what must not carry over. In the request, choice says which of
 * the other fields counts, and Save settles it according to the page shown. The front end is asked
 * for selections and files only when they are needed.
 */
#include "screens/key_assignment/key_assignment_screen.h"

#include <algorithm>
#include <filesystem>

#include "core/keymap/function_catalogue.h"
#include "core/keymap/host_actions.h"
#include "core/keymap/program_file.h"
#include "core/model/device_image.h"
#include "core/model/key_tables.h"
#include "core/model/utf16.h"
#include "screens/program_name.h"
#include "screens/text/texts.h"

namespace velmora::screens {

namespace {
constexpr int kStartProgramRow = 1;
}  // namespace

Size KeyAssignmentScreen::DialogSize(Size background) {
  return background.Empty() ? Size{kKeyAssignmentDefaultWidth, kKeyAssignmentDefaultHeight} : background;
}

Point KeyAssignmentScreen::PlaceOver(const Rect& ownerFrame, Size dialog) {
  // The centres as whole pixels of the inclusive edges, rounded towards the top left.
  const int centreX = (ownerFrame.left + ownerFrame.Right() - 1) / 2;
  const int centreY = (ownerFrame.top + ownerFrame.Bottom() - 1) / 2;
  // For an owner covering columns 100 to 899 the centre is 499; a dialog 325 wide then starts at
  // 499 - 162 = 337 and covers 337 to 661.
  return {centreX - (dialog.width - 1) / 2, centreY - (dialog.height - 1) / 2};
}

// BeginOpening and FinishOpening use this index without checking it, so they may run only when
// this is true.
bool KeyAssignmentScreen::HasCurrentKey() const { return state_.config.currentKey.index < kKeyCount; }

void KeyAssignmentScreen::Tell(const std::string& text) const { prompts_.Tell(kProgramName, text); }

void KeyAssignmentScreen::Paint(Canvas& canvas) const {
  // The key is named by its default code, so the title stays the same whatever is assigned to it.
  const std::uint8_t vk = state_.config.currentKey.defaultVk;
  PaintKeyAssignmentDialog(canvas, look_, Utf16ToUtf8(state_.keyNames.Name(vk)), request_.path);
}

KeyAssignmentScreen::Opening KeyAssignmentScreen::LoadFromRecord(const KeyActionRecord& record) {
  // Zero marks an unused slot. Without this, keys of the previous opening would remain when the
  // record is of another kind.
  request_.capturedKeys.fill(0);
  // The cast relies on AssignmentChoice and ActionKind giving the same numbers to the same kinds.
  request_.choice = static_cast<AssignmentChoice>(record.kind());
  request_.count = record.count();
  firstFocus_ = false;
  Opening opening;
  switch (static_cast<ActionKind>(record.kind())) {
    case ActionKind::SingleKey:
      std::ranges::copy(record.payload(), request_.capturedKeys.begin());
      // A single key counts as one whatever count the record holds.
      request_.count = 1;
      frontEnd_.ShowSingleKey(state_.keyNames.Name(request_.capturedKeys[0]));
      opening.focus = Opening::Focus::SingleKeyBox;
      look_.page = kPageKeys;
      break;
    case ActionKind::Combination:
      std::ranges::copy(record.payload(), request_.capturedKeys.begin());
      frontEnd_.ShowCombination(CapturedNames(kMaxCombinationKeys));
      opening.focus = Opening::Focus::CombinationBox;
      look_.page = kPageKeys;
      break;
    case ActionKind::Macro:
      // A macro record with another first byte opens the keys page, where the focus then starts
      // the single-key mode.
      look_.page = record.payload()[0] == 4 ? kPageMacro : kPageKeys;
      break;
    case ActionKind::BasicFunction:
      look_.page = kPageFunction;
      break;
    case ActionKind::PlaySound:
    case ActionKind::StartProgram:
    case ActionKind::OpenFile:
    case ActionKind::OpenFolder:
      look_.page = kPageAdvanced;
      request_.path = record.path();
      // The inverse of the sum at the end of BrowseRow: the four kinds must be numbered in a row,
      // in the order of the page's rows.
      look_.chosenRow = record.kind() - static_cast<int>(ActionKind::PlaySound);
      break;
    default:
      look_.page = kPageKeys;
      break;
  }
  frontEnd_.ShowPageControls(look_.page);
  if (opening.focus != Opening::Focus::None) {
    // Giving the box its focus calls for the box's mode, which would wipe the keys just loaded;
    // the flag lets that one focus pass.
    firstFocus_ = true;
  } else if (look_.page == kPageKeys) {
    // Nothing loaded: the single-key box takes the focus and with it the single-key mode.
    opening.focus = Opening::Focus::SingleKeyMode;
  } else if (look_.page == kPageMacro) {
    opening.focus = Opening::Focus::MacroList;
    opening.macroRow = record.payload()[2];
  }
  return opening;
}

void KeyAssignmentScreen::SingleKeyBoxFocused() {
  // The choice is tested as well, so the flag of a loaded combination does not protect the
  // single-key box.
  if (firstFocus_ && request_.choice == AssignmentChoice::SingleKey) {
    firstFocus_ = false;
    return;
  }
  request_.choice = AssignmentChoice::SingleKey;
  request_.count = 0;
  request_.capturedKeys.fill(0);
  // The two boxes exclude each other: entering one empties the other along with the shared
  // captured keys.
  frontEnd_.ShowCombination({});
}

void KeyAssignmentScreen::CombinationBoxFocused() {
  if (firstFocus_ && request_.choice == AssignmentChoice::Combination) {
    firstFocus_ = false;
    return;
  }
  request_.choice = AssignmentChoice::Combination;
  request_.count = 0;
  request_.capturedKeys.fill(0);
  frontEnd_.ShowSingleKey({});
}

// Does nothing unless one of the two capture modes is active, so a key pressed on a page with
// another choice leaves the request alone.
void KeyAssignmentScreen::KeyCaptured(std::uint8_t vk) {
  if (request_.choice == AssignmentChoice::SingleKey) {
    request_.capturedKeys[0] = vk;
    request_.count = 1;
    frontEnd_.ShowSingleKey(state_.keyNames.Name(vk));
  } else if (request_.choice == AssignmentChoice::Combination) {
    // A fourth key starts a new combination.
    if (request_.count >= kMaxCombinationKeys) {
      request_.count = 0;
      request_.capturedKeys.fill(0);
    }
    request_.capturedKeys[request_.count] = vk;
    // The count is raised only afterwards, hence the + 1 to include the new key. A loaded
    // combination is continued the same way: two loaded keys and a new one show three names.
    frontEnd_.ShowCombination(CapturedNames(request_.count + 1u));
    ++request_.count;
  }
}

void KeyAssignmentScreen::KeyHooked(int vk) {
  // The range is tested before the narrowing: 0x100 would otherwise become 0, the mark of an empty
  // slot.
  if (vk > 0 && vk <= 0xFF) KeyCaptured(static_cast<std::uint8_t>(vk));
}

std::u16string KeyAssignmentScreen::CapturedNames(std::size_t count) const {
  std::u16string text;
  for (std::size_t i = 0; i < count && i < request_.capturedKeys.size(); ++i) {
    const std::uint8_t key = request_.capturedKeys[i];
    // Empty slots are skipped together with their separator, so names "A" and "B" with an unused
    // third slot give "A+ B".
    if (key == 0) continue;
    if (!text.empty()) text += u"+ ";
    text += state_.keyNames.Name(key);
  }
  return text;
}

std::optional<bool> KeyAssignmentScreen::ReleaseAt(Point at) {
  // Stays empty while the dialog is to remain open.
  std::optional<bool> result;
  const int area = HitTestKeyMapArea(at.x, at.y);
  switch (area) {
    case kKeyMapClose:
      result = false;
      break;
    case kKeyMapTab0:
      SwitchToKeysPage();
      break;
    case kKeyMapTab1:
    case kKeyMapTab2: {
      const bool macroPage = area == kKeyMapTab1;
      look_.page = macroPage ? kPageMacro : kPageFunction;
      // A placeholder (1 on the macro tab, 2 on the function tab) that the page's save replaces.
      request_.choice = static_cast<AssignmentChoice>(macroPage ? 1 : 2);
      look_.tickedRow.reset();
      look_.chosenRow.reset();
      frontEnd_.ShowPageControls(look_.page);
      break;
    }
    case kKeyMapTab3:
      SwitchToAdvancedPage();
      break;
    case kKeyMapDisableBox:
      // Only the look changes here; Save carries the state into the request.
      look_.disableBox ^= 1;
      break;
    case kKeyMapDefault:
      // Restoring the default is signalled through the count, not through the choice. Save is
      // bypassed, so the disable box is not read.
      request_.count = kRestoreDefaultCount;
      result = true;
      break;
    case kKeyMapCancel:
      // Unlike the close button, cancel also drops the captured keys; path and function name
      // survive both.
      request_.count = 0;
      request_.capturedKeys.fill(0);
      result = false;
      break;
    case kKeyMapSave:
      if (Save()) result = true;
      break;
    default:
      break;  // the strip under the tabs and the background
  }
  // Tested after the switch, so a click on the advanced tab comes here too. It hits no row, and on
  // arrival from another page no row is chosen, so the choice ends as NoFunction. A click on save
  // also passes through here after Save has run.
  if (look_.page == kPageAdvanced) AdvancedClick(at);
  frontEnd_.Repaint();
  return result;
}

void KeyAssignmentScreen::SwitchToKeysPage() {
  look_.tickedRow.reset();
  const bool fromOtherPage = look_.page != kPageKeys;
  look_.page = kPageKeys;
  look_.chosenRow.reset();
  frontEnd_.ShowPageControls(look_.page);
  // A click on the tab of the page already shown keeps the captured keys; only coming from another
  // page starts afresh.
  if (fromOtherPage) {
    request_.count = 0;
    request_.capturedKeys.fill(0);
    frontEnd_.ShowSingleKey({});
    frontEnd_.ShowCombination({});
    request_.choice = AssignmentChoice::SingleKey;
    // Lowered before the focus moves, or a flag left from loading would make a later focus of the
    // box return early.
    firstFocus_ = false;
    frontEnd_.FocusSingleKeyBox();
  }
}

void KeyAssignmentScreen::SwitchToAdvancedPage() {
  look_.tickedRow.reset();
  // On a second click of this tab the chosen row and its path stay, and the row is still drawn
  // ticked through chosenRow.
  if (look_.page != kPageAdvanced) {
    request_.count = 0;
    request_.capturedKeys.fill(0);
    frontEnd_.ShowSingleKey({});
    frontEnd_.ShowCombination({});
    request_.choice = AssignmentChoice::Nothing;
    look_.chosenRow.reset();
  }
  look_.page = kPageAdvanced;
  frontEnd_.ShowPageControls(look_.page);
}

bool KeyAssignmentScreen::Save() {
  AssignmentRequest& request = request_;
  const bool enabled = look_.disableBox == 0;
  switch (look_.page) {
    case kPageKeys: {
      request.enabled = enabled;
      // Counted afresh up to the first empty slot: {0x41, 0x42, 0} gives 2. With none captured the
      // key is saved without a function.
      std::uint8_t count = 0;
      while (count < request.capturedKeys.size() && request.capturedKeys[count] != 0) ++count;
      request.count = count;
      if (count == 0) request.choice = AssignmentChoice::NoFunction;
      return true;
    }
    case kPageMacro: {
      request.choice = AssignmentChoice::Macro;
      const std::optional<int> row = frontEnd_.SelectedMacroRow();
      if (!row) {
        request.macroIndex = -1;
        // With no macro selected the key is saved as enabled, whatever the disable box shows.
        request.enabled = true;
        request.choice = AssignmentChoice::NoFunction;
        return true;
      }
      request.macroIndex = *row;
      if (!IsPlayableMacroIndex(state_.macros, request.macroIndex)) {
        // The keyboard has 32 macro slots; a library written elsewhere may list more macros.
        Tell(Text("key_assignment.macro_not_playable", {{"slots", std::to_string(image_layout::kMacroSlotCount)}}));
        return false;
      }
      request.enabled = enabled;
      return true;
    }
    case kPageFunction: {
      request.choice = AssignmentChoice::BasicFunction;
      // This is the catalogue's name, not the text on the screen, so the group test below works in
      // every language.
      const std::u16string text = frontEnd_.SelectedFunctionText();
      // A group, or nothing at all, names no function: the user is asked to pick one.
      if (text.empty() || IsFunctionGroupName(text)) {
        Tell(Text("key_assignment.choose_function"));
        return false;
      }
      request.functionName = text;
      request.enabled = enabled;
      return true;
    }
    default:
      // The advanced page brings its choice and path along from earlier clicks; only the enabled
      // state is added here.
      request.enabled = enabled;
      return true;
  }
}

void KeyAssignmentScreen::AdvancedClick(Point at) {
  const auto hit = HitTestAdvanced(at.x, at.y);
  if (!hit) {
    // Clicking beside the rows removes a tick left by a cancelled chooser, but leaves a chosen row
    // alone.
    if (!look_.chosenRow) {
      look_.tickedRow.reset();
      request_.choice = AssignmentChoice::NoFunction;
    }
    return;
  }
  switch (hit->part) {
    case AdvancedPart::CheckBox:
      look_.tickedRow = hit->row;
      look_.chosenRow = hit->row;
      // Ticking a row by hand empties the path box until a file or folder is browsed for.
      request_.path.clear();
      break;
    case AdvancedPart::Browse:
      BrowseRow(hit->row);
      break;
    default:
      break;
  }
}

void KeyAssignmentScreen::BrowseRow(int row) {
  // The sound and program rows stay ticked even when the chooser is cancelled.
  if (row <= 1) look_.tickedRow = row;
  const BrowseChoice choice = frontEnd_.Browse(row);
  if (choice.outcome == BrowseChoice::Outcome::NotAFolder) return Tell(Text("key_assignment.choose_folder"));
  if (choice.outcome != BrowseChoice::Outcome::Chosen || choice.path.empty()) return;
  // All checks come before anything is stored, so a refused path leaves the earlier path, chosen
  // row and choice in place.
  switch (CheckHostPath(choice.path)) {
    case HostPathProblem::TooLong:
      static_assert(kMaxHostPathUnits == 255, "the message names the limit");
      return Tell(Text("key_assignment.path_too_long"));
    case HostPathProblem::ControlCharacter:
      return Tell(Text("key_assignment.path_control_character"));
    case HostPathProblem::None:
      break;
  }
  if (row == kStartProgramRow && !IsProgramFile(std::filesystem::path(choice.path))) {
    // A file without the execute bit typed into the chooser's name box would start nothing.
    return Tell(Text("key_assignment.not_a_program"));
  }
  request_.path = choice.path;
  look_.tickedRow = row;
  look_.chosenRow = row;
  // Row 0 gives PlaySound itself and row 3 gives PlaySound + 3, so the choices must be numbered in
  // row order.
  request_.choice = static_cast<AssignmentChoice>(static_cast<int>(AssignmentChoice::PlaySound) + row);
}

void KeyAssignmentScreen::BeginOpening() {
  look_.hover.fill(0);
  look_.page = kPageKeys;
  const KeyActionRecord& record = state_.config.table[state_.config.currentKey.index];
  if (record.kind() == static_cast<std::uint8_t>(ActionKind::BasicFunction)) {
    const auto payload = record.payload();
    // The record holds the function as four bytes, which are looked up to get the name the tree
    // selects by.
    request_.functionName = std::u16string(FindFunctionNameByEntry({payload[0], payload[1], payload[2], payload[3]}));
  }
  // Must come before LoadFromRecord, which sets chosenRow for an advanced record.
  look_.tickedRow.reset();
  look_.chosenRow.reset();
  look_.hotBrowseRow.reset();
}

void KeyAssignmentScreen::FinishOpening() {
  request_.enabled = IsKeyEnabled(state_.config.image, state_.config.currentKey.index);
  // The box is the inverse of the enable bit; Save turns it back with disableBox == 0.
  look_.disableBox = request_.enabled ? 0 : 1;
}

}  // namespace velmora::screens
