#pragma once
// The macro manager on Windows (screens/macro_manager): a borderless modal window of the
// MacroManagement picture's size, centred over the main window. It paints the screen over that
// picture, shows the screen's macro and step lists in SkinnedListViews (the step list with its
// context menu), holds the loop-count box, and hands the pointer, the hooked keys and the name
// timer to the screen.
//
// Keys for recording and for a one-key insertion come from the program's key hook in mode 1
// (presses and releases), owned by this window from the start of a recording or an insertion to
// its end, and never beyond the dialog's end.
//
// One object serves one opening:
//   std::unique_ptr<MacroLibraryEdit> edit = MacroManagerWindow(program, pictures, fonts).Run(mainWindow);
#include "gui/win32/windows_api.h"

#include <functional>
#include <memory>
#include <string>

#include "core/macro/macro_moves.h"
#include "gui/win32/back_buffer.h"
#include "gui/win32/number_box.h"
#include "gui/win32/skin_fonts.h"
#include "gui/win32/skin_pictures.h"
#include "gui/win32/skinned_list_view.h"
#include "gui/win32/window.h"
#include "gui/win32/window_drag.h"
#include "screens/macro_manager/macro_manager_screen.h"

namespace velmora::win32 {

class MacroManagerWindow final : public Window, private screens::MacroManagerFrontEnd {
 public:
  MacroManagerWindow(screens::ProgramState& program, SkinPictures& pictures, SkinFonts& fonts);
  ~MacroManagerWindow() override;

  // Opens over `mainWindow`, which takes no input meanwhile, and returns when the dialog is
  // closed: the edited library and its moves after OK, else null.
  std::unique_ptr<MacroLibraryEdit> Run(HWND mainWindow);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // screens::MacroManagerFrontEnd
  std::u16string LoopBoxText() const override;
  void ShowLoopBoxText(const std::u16string& text, int maxLength) override;
  void SetLoopBoxLimit(int maxLength) override;
  void EnableLoopBox(bool enabled) override;
  bool InstallKeyHook() override;
  void RemoveKeyHook() override;
  void Later(std::function<void()> step) override;
  void RunNameTimer(bool running) override;
  void EndDialog(bool ok) override;
  void Repaint() override;

  bool Create(HWND mainWindow);
  void ShowStepMenu(POINT at);
  // A left press on the dialog itself (not on a list or the box).
  void LeftPressed(POINT at);

  SkinPictures& pictures_;
  SkinFonts& fonts_;
  BackBuffer buffer_;
  screens::MacroManagerScreen screen_;
  SkinnedListView macroList_;
  SkinnedListView stepList_;
  NumberBox loopBox_;
  bool open_ = false;
  bool ok_ = false;
  WindowDrag drag_;
};

}  // namespace velmora::win32
