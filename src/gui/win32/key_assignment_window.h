#pragma once
// The key assignment dialog on Windows (screens/key_assignment): a captionless modal window over
// the main window that paints the screen over its background picture and hands it the pointer,
// the clicks and the keys the program's keyboard hook captures, and gives it its controls: the
// two capture boxes, the macro list (a list box), the function tree and the advanced page's
// choosers.
//
// One object lives for the whole run, as the screen's choice does (a key without a function
// keeps the function chosen last); each Run opens it for the current key:
//   KeyAssignmentWindow dialog(program, pictures, fonts);
//   if (std::optional<AssignmentRequest> choice = dialog.Run(mainWindow)) ...
//
// While it is shown it owns the keyboard hook (presses only): typed keys reach no control, and
// Enter and Escape do not close it (a chooser or a message box over it takes keys as usual). A
// drag on its background moves it.
#include "gui/win32/windows_api.h"

#include <optional>

#include "core/keymap/assignment.h"
#include "gui/win32/back_buffer.h"
#include "gui/win32/capture_box.h"
#include "gui/win32/function_tree_view.h"
#include "gui/win32/skin_fonts.h"
#include "gui/win32/skin_pictures.h"
#include "gui/win32/window.h"
#include "gui/win32/window_drag.h"
#include "screens/key_assignment/key_assignment_screen.h"

namespace velmora::win32 {

class KeyAssignmentWindow final : public Window, private screens::KeyAssignmentFrontEnd {
 public:
  KeyAssignmentWindow(screens::ProgramState& program, SkinPictures& pictures, SkinFonts& fonts);
  ~KeyAssignmentWindow() override;

  // Opens for the current key over `mainWindow`, which takes no input meanwhile; the user's
  // choice when the dialog ended with OK ("保存" or "初始值"), nothing when it was cancelled or
  // no key is current.
  std::optional<AssignmentRequest> Run(HWND mainWindow);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // screens::KeyAssignmentFrontEnd
  void ShowPageControls(int page) override;
  void ShowSingleKey(const std::u16string& text) override { singleKey_.SetText(text); }
  void ShowCombination(const std::u16string& text) override { combination_.SetText(text); }
  void FocusSingleKeyBox() override;
  std::optional<int> SelectedMacroRow() const override;
  std::u16string SelectedFunctionText() const override { return tree_.SelectedCatalogueName(); }
  screens::BrowseChoice Browse(int row) override;
  void Repaint() override;

  bool Create(HWND mainWindow);
  // The opening steps: the controls filled and the state loaded from the current key's record;
  // the control that takes the focus once the dialog shows.
  HWND Open();
  void FillMacroList();
  HWND LoadFromRecord();
  void PlaceOver(HWND mainWindow);
  // The focus moved by the dialog itself (opening, coming back to the window): no choice of the
  // user's, so the capture boxes keep what they captured.
  void FocusQuietly(HWND control);
  void InstallHook();
  void RemoveHook();
  void End(bool accepted);

  screens::ProgramState& program_;
  SkinPictures& pictures_;
  SkinFonts& fonts_;
  BackBuffer buffer_;
  screens::KeyAssignmentScreen screen_;
  CaptureBox singleKey_;
  CaptureBox combination_;
  FunctionTreeView tree_;
  HWND macroList_ = nullptr;
  HBRUSH controlGround_ = nullptr;

  bool open_ = false;
  bool accepted_ = false;
  bool hookInstalled_ = false;
  bool quietFocus_ = false;
  HWND lastFocus_ = nullptr;           // the control that had the focus when the window was left
  bool pressedOnBackground_ = false;  // a move with the button held starts a drag
  WindowDrag drag_;
};

}  // namespace velmora::win32
