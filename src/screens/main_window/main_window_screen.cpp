/*
 * Turns pointer events on the main window into changes of the configuration image, the fold and
 * pop-up flags, commands and dialogs, and paints the result. Presses and moves drag the sliders
 * and decide on a window drag; buttons, list rows and keys act on the release. The handlers answer
 * with a PointerResult, and Paint draws from the same state_, panel_ and sliders_ they changed.
 * Slider positions and the image are separate: drags write to the image, while a change made to
 * the image elsewhere reaches the sliders through MoveSlidersToImage.
 */
#include "screens/main_window/main_window_screen.h"

#include <string_view>

#include "core/device/update_program.h"
#include "core/model/settings.h"
#include "screens/main_window/help_window.h"
#include "screens/main_window/keyboard_picture.h"
#include "screens/main_window/main_window_picture.h"

namespace velmora::screens {

namespace {

// The enum's value is the index into sliders_, so the enumerators must stay 0, 1 and 2.
int Slot(PanelSlider which) { return static_cast<int>(which); }

}  // namespace

// commands_ is handed state_, so state_ must stay declared before it in the class: members are
// built in declaration order, not in the order of this list.
MainWindowScreen::MainWindowScreen(ProgramState& program, MainWindowFrontEnd& frontEnd)
    : program_(program),
      sliders_{BitmapSlider({kSliderStartWidth, kSliderStartHeight}, 0, 0),
               BitmapSlider({kSliderStartWidth, kSliderStartHeight}, 0, 0),
               BitmapSlider({kSliderStartWidth, kSliderStartHeight}, 0, 0)},
      commands_(program, state_, frontEnd) {}

void MainWindowScreen::InitSliders(Canvas& canvas) {
  state_.lightingFolded = state_.gameModeFolded = state_.responseFolded = state_.reportFolded = true;
  // The sliders take the size of their track picture.
  const Size track = canvas.PictureSize(Picture::Resource(BitmapSlider::kFilledTrackPicture));
  for (PanelSlider which : kPanelSliders) {
    BitmapSlider& slider = sliders_[Slot(which)];
    // Without a track picture the sliders keep the start size given in the constructor.
    if (!track.Empty()) slider.SetSize(track);
    // The range goes in first because the value is a position within it.
    slider.SetRange(PanelSliderMinimum(which), PanelSliderMaximum(which));
    slider.SetValue(PanelSliderStart(which));
  }
}

void MainWindowScreen::ClosePopups() {
  state_.helpOpen = state_.effectListOpen = state_.responseListOpen = false;
  panel_.hoverEffectRow = panel_.hoverResponseRow = kNoRow;
  program_.config.currentKey.index = kNoKey;
  lastHoverKey_ = kNoKey;
}

// Only the sliders change here: a stored value outside a slider's range stays as it is in the
// image.
void MainWindowScreen::MoveSlidersToImage() {
  for (PanelSlider which : kPanelSliders) {
    sliders_[Slot(which)].SetValue(PanelSliderValue(program_.config.image, which));
  }
}

PanelSliderFaces MainWindowScreen::Faces() const {
  return {sliders_[Slot(PanelSlider::Speed)], sliders_[Slot(PanelSlider::Brightness)],
          sliders_[Slot(PanelSlider::ReportRate)]};
}

void MainWindowScreen::Paint(Canvas& canvas) const {
  canvas.DrawWholePicture(Picture::SkinFile(kMainWindowBackground), {0, 0});
  PaintMainWindow(canvas, state_, program_.config, panel_, Faces(), HomePage());
}

// Paint and HelpRowCommand both ask here, so the help window's picture is given the same address
// that its first row opens.
std::string MainWindowScreen::HomePage() const { return dialogs_.homePage ? dialogs_.homePage() : HomePageAddress(); }

// Hidden sliders are passed over, so a press at the speed slider's place misses it under an effect
// without speed. The hit area has the slider's own size and moves with the folds of the panel.
std::optional<PanelSlider> MainWindowScreen::SliderAt(Point at) const {
  const PanelSliderPlaces places = PlacePanelSliders(state_, program_.config.image.LightEffect());
  for (PanelSlider which : kPanelSliders) {
    if (!places.Shown(which)) continue;
    const Point origin = places.At(which);
    const Size size = sliders_[Slot(which)].size();
    if (Rect{origin.x, origin.y, size.width, size.height}.Contains(at)) return which;
  }
  return std::nullopt;
}

PointerResult MainWindowScreen::LeftPressed(Point at) {
  state_.mouseDown = true;
  if (const auto which = SliderAt(at)) {
    const Point origin = PlacePanelSliders(state_, program_.config.image.LightEffect()).At(*which);
    BitmapSlider& slider = sliders_[Slot(*which)];
    // The slider is held even when the press itself changes no value, so the moves that follow
    // reach it wherever the pointer goes.
    sliderHeld_ = which;
    pressOnEmptyPlace_ = false;
    // A slider works in its own coordinates: with its left edge at 30, a press at x 130 arrives as
    // 100.
    if (slider.LeftPressed({at.x - origin.x, at.y - origin.y})) {
      StorePanelSliderValue(program_.config.image, *which, slider.value());
    }
    return {true, false};
  }
  // Only a press on an empty place may drag the window: a press on a key or a button that slides
  // off it onto an empty place is still a press on that key or button.
  pressOnEmptyPlace_ = !state_.effectListOpen && !state_.responseListOpen &&
                       HitTestButton(state_, program_.config.image.LightEffect(), at.x, at.y) == kAreaNone &&
                       HitTestKey(at.x, at.y) == kNoKey;
  // Nothing to repaint yet, as buttons, list rows and keys act on the release.
  return {};
}

std::pair<std::uint8_t, std::uint8_t> MainWindowScreen::LitListRows() const {
  // The hover bands reach past the lists' last rows; rows there light up nothing.
  const std::uint8_t effect = panel_.hoverEffectRow < kEffectCount ? panel_.hoverEffectRow : kNoRow;
  const std::uint8_t response = panel_.hoverResponseRow < kResponseRowCount ? panel_.hoverResponseRow : kNoRow;
  return {effect, response};
}

// The open flag is checked too, because a click that closes a list leaves its hover row set.
bool MainWindowScreen::RowOfOpenListHovered() const {
  if (state_.effectListOpen && panel_.hoverEffectRow < kEffectCount) return true;
  if (state_.responseListOpen && panel_.hoverResponseRow < kResponseRowCount) return true;
  return false;
}

PointerResult MainWindowScreen::PointerMoved(Point at, bool leftHeld) {
  // A move without the button means the release never reached LeftReleased; a held slider is let
  // go below for the same reason.
  if (!leftHeld) state_.mouseDown = false;
  if (sliderHeld_) {
    if (!leftHeld) {
      sliders_[Slot(*sliderHeld_)].LeftReleased();
      sliderHeld_.reset();
    } else {
      const Point origin = PlacePanelSliders(state_, program_.config.image.LightEffect()).At(*sliderHeld_);
      BitmapSlider& slider = sliders_[Slot(*sliderHeld_)];
      // A drag that changes no value neither stores nor repaints, and hover is not looked at while
      // a slider is held.
      if (!slider.PointerMoved({at.x - origin.x, at.y - origin.y})) return {};
      StorePanelSliderValue(program_.config.image, *sliderHeld_, slider.value());
      return {true, false};
    }
  }

  const int x = at.x, y = at.y;
  const std::uint8_t effect = program_.config.image.LightEffect();
  // Must be taken before the hover functions overwrite the rows in panel_. A move from row 3 to
  // row 4 then shows as a difference, a move within row 3 does not.
  const auto litRowsBefore = LitListRows();
  if (state_.effectListOpen) {
    EffectListHover(panel_, x, y);
  } else if (state_.responseListOpen) {
    ResponseListHover(state_, panel_, x, y);
  }
  // Also a move from a row to no row: the highlight of the row left behind must go.
  const bool litRowChanged = LitListRows() != litRowsBefore;

  PointerResult result;
  const bool listOpen = state_.effectListOpen || state_.responseListOpen;
  if (state_.mouseDown && pressOnEmptyPlace_ && !listOpen && HitTestButton(state_, effect, x, y) == kAreaNone &&
      HitTestKey(x, y) == kNoKey) {
    result.startDrag = true;
    pressOnEmptyPlace_ = false;  // one drag per press: the front end carries it to the release
  }
  // While a key is current only KeyHover can ask for a repaint; buttons and list rows count when
  // there is none.
  if (KeyHover(program_.config, lastHoverKey_, x, y)) {
    result.repaint = true;
  } else if (program_.config.currentKey.index == kNoKey &&
             (HitTestButton(state_, effect, x, y) != kAreaNone || RowOfOpenListHovered() || litRowChanged)) {
    // Buttons have no hover face, but a list row does, and the window is redrawn over both.
    result.repaint = true;
  }
  return result;
}

PointerResult MainWindowScreen::LeftReleased(Point at) {
  state_.mouseDown = false;
  // The end of a slider drag is not a click: whatever lies under the pointer is left alone.
  if (sliderHeld_) {
    sliders_[Slot(*sliderHeld_)].LeftReleased();
    sliderHeld_.reset();
    return {true, false};
  }
  DeviceImage& image = program_.config.image;
  // An open pop-up takes the whole click and closes.
  if (state_.effectListOpen) {
    EffectListClick(state_, image, at.x, at.y);
  } else if (state_.responseListOpen) {
    ResponseListClick(state_, image, at.x, at.y);
  } else if (state_.helpOpen) {
    // A click beside the rows runs nothing and just closes the window.
    if (const auto row = HelpRowAt(at.x, at.y)) HelpRowCommand(*row);
    state_.helpOpen = false;
  } else {
    // Both get the same point: an area without a case does nothing in RunAction, and KeyClick
    // turns back where no key may be assigned.
    RunAction(HitTestButton(state_, image.LightEffect(), at.x, at.y));
    KeyClick(at);
  }
  return {true, false};
}

void MainWindowScreen::RunAction(int area) {
  DeviceImage& image = program_.config.image;
  switch (area) {
    // LeftReleased comes here only with the help closed, so this opens it; a click on the button
    // while it is open is taken by the help branch there.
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
    // On and off each set their own value instead of toggling, so a second click on the same one
    // changes nothing.
    case kAreaGameModeOn: SetSetting(image, Setting::GameMode, 1); break;
    case kAreaGameModeOff: SetSetting(image, Setting::GameMode, 0); break;
    case kAreaResponseBar: state_.responseListOpen = true; break;
    case kAreaProfileManager:
      if (dialogs_.profileManager) {
        dialogs_.profileManager();
        commands_.DeviceSynced(SyncedSource::HostReplaced);
      }
      break;
    case kAreaRestore: commands_.FactoryReset(); break;
    case kAreaCancel: commands_.Cancel(); break;
    case kAreaSave: commands_.Apply(); break;
    // Only the flag flips; the sections below find their new places when the layout is next
    // computed from state_.
    case kAreaLightingHeader: state_.lightingFolded = !state_.lightingFolded; break;
    case kAreaGameModeHeader: state_.gameModeFolded = !state_.gameModeFolded; break;
    case kAreaResponseHeader: state_.responseFolded = !state_.responseFolded; break;
    case kAreaReportHeader: state_.reportFolded = !state_.reportFolded; break;
    case kAreaWinLockOn: SetSetting(image, Setting::WinLock, 1); break;
    case kAreaWinLockOff: SetSetting(image, Setting::WinLock, 0); break;
    default: break;
  }
}

void MainWindowScreen::KeyClick(Point at) {
  if (!commands_.MayAssignKeyAt(at.x, at.y)) return;
  // The dialog starts from the files as saved.
  if (HitTestKey(at.x, at.y) != kNoKey && filesCheck_) filesCheck_();
  // Comes after the files check, so the key is prepared from what that check may have reloaded.
  if (!PrepareKeyClick(program_.config, program_.keyNames, program_.programFolder, at.x, at.y)) return;
  if (!dialogs_.keyAssignment) return;
  // OK: the choice goes into the key's entry, record and enable bit, and keymap.bin is written.
  if (std::optional<AssignmentRequest> choice = dialogs_.keyAssignment()) commands_.ApplyKeyChoice(std::move(*choice));
}

void MainWindowScreen::MacroManagerCommand() {
  if (!dialogs_.macroManager) return;
  if (filesCheck_) filesCheck_();  // the dialog starts from the library as it was last saved
  // The edited library becomes the program's only once it is on disk.
  const std::unique_ptr<MacroLibraryEdit> edit = dialogs_.macroManager();
  // Null means the user cancelled. The edit is destroyed when this function returns, so it is lent
  // to the command for the call only.
  if (edit) commands_.CommitMacroEdit(*edit);
}

void MainWindowScreen::HelpRowCommand(int row) {
  if (!program_.launcher) return;
  if (row == 0) {
    program_.launcher->OpenUrl(HomePage());
  } else if (row == 1) {
    StartUpdateProgram(*program_.launcher, program_.assetsFolder);
  }
}

void MainWindowScreen::ChooseLanguage(const std::string& code) {
  languageMenu_.Choose(program_.programFolder, code, commands_.prompts());
}

}  // namespace velmora::screens
