#include "screens/main_window/main_window_input.h"

#include "core/model/settings.h"
#include "screens/main_window/keyboard_picture.h"

namespace velmora::screens {

bool MainWindowInput::OnNothing(Point at) const {
  return HitTestButton(state_, program_.config.image.LightEffect(), at.x, at.y) == kAreaNone &&
         HitTestKey(at.x, at.y) == kNoKey;
}

void MainWindowInput::LeftPressed(Point at) {
  state_.mouseDown = true;
  // Only a press on an empty place may drag the window: a press on a key or a button that
  // slides off it onto an empty place is still a press on that key or button.
  pressOnEmptyPlace_ = !state_.effectListOpen && !state_.responseListOpen && OnNothing(at);
}

std::pair<std::uint8_t, std::uint8_t> MainWindowInput::LitListRows() const {
  // The hover bands reach past the lists' last rows; rows there light up nothing.
  const std::uint8_t effect = panel_.hoverEffectRow < kEffectCount ? panel_.hoverEffectRow : kNoRow;
  const std::uint8_t response = panel_.hoverResponseRow < kResponseRowCount ? panel_.hoverResponseRow : kNoRow;
  return {effect, response};
}

bool MainWindowInput::RowOfOpenListHovered() const {
  if (state_.effectListOpen && panel_.hoverEffectRow < kEffectCount) return true;
  if (state_.responseListOpen && panel_.hoverResponseRow < kResponseRowCount) return true;
  return false;
}

PointerMoveOutcome MainWindowInput::PointerMoved(Point at, bool leftHeld) {
  PointerMoveOutcome outcome;
  if (!leftHeld) state_.mouseDown = false;
  const auto litRowsBefore = LitListRows();
  if (state_.effectListOpen) {
    EffectListHover(panel_, at.x, at.y);
  } else if (state_.responseListOpen) {
    ResponseListHover(state_, panel_, at.x, at.y);
  }
  // Also a move from a row to no row (past the last row, or beside the list): the highlight of
  // the row left behind must go.
  const bool litRowChanged = LitListRows() != litRowsBefore;

  const bool listOpen = state_.effectListOpen || state_.responseListOpen;
  if (state_.mouseDown && pressOnEmptyPlace_ && !listOpen && OnNothing(at)) outcome.startDrag = true;

  if (KeyHover(program_.config, lastHoverKey_, at.x, at.y)) {
    outcome.repaint = true;
  } else if (program_.config.currentKey.index == kNoKey &&
             (HitTestButton(state_, program_.config.image.LightEffect(), at.x, at.y) != kAreaNone ||
              RowOfOpenListHovered() || litRowChanged)) {
    // Buttons have no hover face, but a list row does, and the window is redrawn over both.
    outcome.repaint = true;
  }
  return outcome;
}

void MainWindowInput::LeftReleased(Point at) {
  DeviceImage& image = program_.config.image;
  // An open pop-up takes the whole click and closes.
  if (state_.effectListOpen) {
    EffectListClick(state_, image, at.x, at.y);
  } else if (state_.responseListOpen) {
    ResponseListClick(state_, image, at.x, at.y);
  } else if (state_.helpOpen) {
    if (const auto row = HelpRowAt(at.x, at.y)) dialogs_.HelpRow(*row);
    state_.helpOpen = false;
  } else {
    RunAction(HitTestButton(state_, image.LightEffect(), at.x, at.y));
    KeyClick(at);
  }
  dialogs_.RepaintAll();
}

void MainWindowInput::RunAction(int area) {
  DeviceImage& image = program_.config.image;
  switch (area) {
    case kAreaHelp: state_.helpOpen = !state_.helpOpen; break;
    case kAreaMinimise: commands_.HideIntoNotificationArea(); break;
    case kAreaClose: commands_.Close(); break;
    case kAreaEffectBar:
      if (!state_.lightingFolded) state_.effectListOpen = true;
      break;
    case kAreaDirectionTop: SetDirection(image, LightDirectionCode::Top); break;
    case kAreaDirectionBottom: SetDirection(image, LightDirectionCode::Bottom); break;
    case kAreaDirectionRight: SetDirection(image, LightDirectionCode::Right); break;
    case kAreaDirectionLeft: SetDirection(image, LightDirectionCode::Left); break;
    case kAreaMacroManager: MacroManagerCommand(); break;
    case kAreaGameModeOn: SetSetting(image, Setting::GameMode, 1); break;
    case kAreaGameModeOff: SetSetting(image, Setting::GameMode, 0); break;
    case kAreaResponseBar: state_.responseListOpen = true; break;
    case kAreaProfileManager: ProfileManagerCommand(); break;
    case kAreaRestore: commands_.FactoryReset(); break;
    case kAreaCancel: commands_.Cancel(); break;
    case kAreaSave: commands_.Apply(); break;
    case kAreaLightingHeader:
      state_.lightingFolded = !state_.lightingFolded;
      dialogs_.RepaintAll();
      break;
    case kAreaGameModeHeader: state_.gameModeFolded = !state_.gameModeFolded; break;
    case kAreaResponseHeader: state_.responseFolded = !state_.responseFolded; break;
    case kAreaReportHeader:
      state_.reportFolded = !state_.reportFolded;
      dialogs_.RepaintAll();
      break;
    case kAreaWinLockOn: SetSetting(image, Setting::WinLock, 1); break;
    case kAreaWinLockOff: SetSetting(image, Setting::WinLock, 0); break;
    default: break;
  }
}

void MainWindowInput::KeyClick(Point at) {
  if (!commands_.MayAssignKeyAt(at.x, at.y)) return;
  if (HitTestKey(at.x, at.y) != kNoKey) dialogs_.CheckDataFiles();  // the dialog starts from the files as saved
  if (!PrepareKeyClick(program_.config, program_.keyNames, program_.programFolder, at.x, at.y)) return;
  // OK: the choice goes into the key's entry, record and enable bit, and keymap.bin is written.
  if (std::optional<AssignmentRequest> choice = dialogs_.RunKeyAssignment()) commands_.ApplyKeyChoice(std::move(*choice));
}

void MainWindowInput::MacroManagerCommand() {
  dialogs_.CheckDataFiles();  // the dialog starts from the library as it was last saved
  // The edited library becomes the program's only once it is on disk: an edit that could not be
  // written must not reach keymap.bin later with some key assignment.
  const std::unique_ptr<MacroLibraryEdit> edit = dialogs_.RunMacroManager();
  if (edit) commands_.CommitMacroEdit(*edit);
}

void MainWindowInput::ProfileManagerCommand() {
  // Afterwards the window shows the configuration as the profile manager left it.
  if (dialogs_.RunProfileManager()) commands_.DeviceSynced(SyncedSource::HostReplaced);
}

}  // namespace velmora::screens
