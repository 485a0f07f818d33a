#pragma once
// The main window's pointer: which press may drag the window, what a move lights up, and what a
// click runs — an open drop-down list or help window takes the whole click and closes; otherwise
// the button under the pointer runs its action and a click on a key opens the key assignment
// dialog for it. The front end passes the left button's press, moves and release in window
// pixels, moves the window when told, and opens the other dialogs.
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "core/keymap/assignment.h"
#include "core/macro/macro_moves.h"
#include "screens/geometry.h"
#include "screens/main_window/main_window_commands.h"
#include "screens/main_window/main_window_layout.h"
#include "screens/main_window/settings_panel.h"
#include "screens/program_state.h"

namespace velmora::screens {

// The dialogs the main window opens, and its view of the data files.
class MainWindowDialogs {
 public:
  virtual ~MainWindowDialogs() = default;
  // The key assignment dialog for the current key: the user's choice, nothing on cancel.
  virtual std::optional<AssignmentRequest> RunKeyAssignment() = 0;
  // The macro manager: the edited library when it ended with OK, else null.
  virtual std::unique_ptr<MacroLibraryEdit> RunMacroManager() = 0;
  // The profile manager over the main window; false when the window has none.
  virtual bool RunProfileManager() = 0;
  // What another program saved in the data files is taken before a dialog starts from them.
  virtual void CheckDataFiles() = 0;
  // A row of the help window was clicked (0 the home page, 1 the update program).
  virtual void HelpRow(int row) = 0;
  virtual void RepaintAll() = 0;
};

// What a pointer move asks of the front end.
struct PointerMoveOutcome {
  bool startDrag = false;  // the window follows the pointer from now on
  bool repaint = false;
};

class MainWindowInput {
 public:
  MainWindowInput(ProgramState& program, MainWindowState& state, PanelState& panel, MainWindowCommands& commands,
                  MainWindowDialogs& dialogs)
      : program_(program), state_(state), panel_(panel), commands_(commands), dialogs_(dialogs) {}

  void LeftPressed(Point at);
  PointerMoveOutcome PointerMoved(Point at, bool leftHeld);
  // A release that ends no drag: the click. The window is repainted after it.
  void LeftReleased(Point at);
  // The button was seen up somewhere else (over a slider).
  void LeftSeenUp() { state_.mouseDown = false; }

  // The action of a button of the window (a HitArea).
  void RunAction(int area);

  std::uint8_t HoveredKey() const { return lastHoverKey_; }
  void ForgetHover() { lastHoverKey_ = 0xFF; }

 private:
  void KeyClick(Point at);
  void MacroManagerCommand();
  void ProfileManagerCommand();
  bool RowOfOpenListHovered() const;
  // The rows of the effect and response lists drawn highlighted (kNoRow: none).
  std::pair<std::uint8_t, std::uint8_t> LitListRows() const;
  bool OnNothing(Point at) const;

  ProgramState& program_;
  MainWindowState& state_;
  PanelState& panel_;
  MainWindowCommands& commands_;
  MainWindowDialogs& dialogs_;
  std::uint8_t lastHoverKey_ = 0xFF;
  bool pressOnEmptyPlace_ = false;  // the last left press hit no key, button or open list
};

}  // namespace velmora::screens
