#pragma once
// The whole main window as one screen: its picture (title bar buttons, help window, keyboard,
// bottom bar, settings panel with its three sliders) and what the pointer does on it (hover,
// the sliders' drags, the window drag on empty places, the action of every hit area). A front end
// paints Paint's picture, forwards the left button and the pointer in client coordinates, moves
// the window when asked to, and opens the other windows through the dialogs it sets.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/keymap/assignment.h"
#include "core/macro/macro_moves.h"
#include "screens/bitmap_slider.h"
#include "screens/canvas.h"
#include "screens/main_window/help_window.h"
#include "screens/main_window/language_menu.h"
#include "screens/main_window/main_window_commands.h"
#include "screens/main_window/main_window_layout.h"
#include "screens/main_window/settings_panel.h"
#include "screens/program_state.h"

namespace velmora::screens {

// The other windows the main window opens; each one unset does nothing.
struct MainWindowDialogs {
  // The key assignment dialog for the current key: the user's choice, nothing on cancel.
  std::function<std::optional<AssignmentRequest>()> keyAssignment;
  // The macro manager: the edited library when it ended with OK, else null.
  std::function<std::unique_ptr<MacroLibraryEdit>()> macroManager;
  // The profile manager; afterwards the window refreshes from the configuration.
  std::function<void()> profileManager;
  // The maker's home page, which the help window's first row opens; HomePageAddress() (the
  // VELMORA_HOME_PAGE variable when it holds a web address) when unset.
  std::function<std::string()> homePage;
};

// What a pointer event asks of the front end.
struct PointerResult {
  bool repaint = false;     // compose and show the whole window again
  bool startDrag = false;   // the window follows the pointer until the button is released
};


class MainWindowScreen {
 public:
  MainWindowScreen(ProgramState& program, MainWindowFrontEnd& frontEnd);

  MainWindowState& state() { return state_; }
  const MainWindowState& state() const { return state_; }
  const PanelState& panel() const { return panel_; }
  MainWindowCommands& commands() { return commands_; }
  void SetDialogs(MainWindowDialogs dialogs) { dialogs_ = std::move(dialogs); }
  // The data files may have changed: the front end runs its files check (the watcher's).
  void SetFilesCheck(std::function<void()> check) { filesCheck_ = std::move(check); }

  // ---- start-up: sliders sized to their track picture with their ranges and start positions,
  // all sections folded; the pop-ups closed and no key current.
  void InitSliders(Canvas& canvas);
  void ClosePopups();
  // The sliders follow the configuration (a value outside a slider's range shows at its end).
  void MoveSlidersToImage();
  const BitmapSlider& Slider(PanelSlider which) const { return sliders_[static_cast<int>(which)]; }

  // The whole window.
  void Paint(Canvas& canvas) const;

  // ---- the pointer, in client coordinates
  PointerResult LeftPressed(Point at);
  PointerResult PointerMoved(Point at, bool leftHeld);
  // A release that is a click runs the action under it (a command, a dialog); the window is then
  // repainted.
  PointerResult LeftReleased(Point at);

  // ---- the window menu's language choice: kept in the data folder, told through the commands'
  // prompts.
  const LanguageMenu& languageMenu() const { return languageMenu_; }
  void ChooseLanguage(const std::string& code);

 private:
  PanelSliderFaces Faces() const;
  std::string HomePage() const;
  // The shown slider under the point, if any.
  std::optional<PanelSlider> SliderAt(Point at) const;
  void RunAction(int area);
  void KeyClick(Point at);
  void MacroManagerCommand();
  void HelpRowCommand(int row);
  std::pair<std::uint8_t, std::uint8_t> LitListRows() const;
  bool RowOfOpenListHovered() const;

  ProgramState& program_;
  MainWindowState state_;
  PanelState panel_;
  std::array<BitmapSlider, 3> sliders_;  // by PanelSlider
  std::optional<PanelSlider> sliderHeld_;
  std::uint8_t lastHoverKey_ = 0xFF;
  bool pressOnEmptyPlace_ = false;
  MainWindowCommands commands_;
  MainWindowDialogs dialogs_;
  std::function<void()> filesCheck_;
  LanguageMenu languageMenu_;
};

}  // namespace velmora::screens
