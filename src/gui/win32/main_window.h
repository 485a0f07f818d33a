#pragma once
// The main window on Windows: a borderless window of main.png's size that shows the main window
// screen's picture from a back buffer and forwards the left button and the pointer to it. It
// runs code handed over from other threads (Post) and lends the screen's commands its repaint,
// close, busy pointer and hiding. Its window menu (Alt+Space) holds the language choice and the
// About box. The dialogs it opens: the key assignment dialog, the profile manager and the macro
// manager.
#include <functional>
#include <memory>

#include "gui/win32/back_buffer.h"
#include "gui/win32/skin_fonts.h"
#include "gui/win32/skin_pictures.h"
#include "gui/win32/window.h"
#include "gui/win32/window_drag.h"
#include "screens/main_window/main_window_screen.h"

namespace velmora::win32 {

class KeyAssignmentWindow;

class MainWindow final : public Window, private screens::MainWindowFrontEnd {
 public:
  struct Handlers {
    std::function<void()> ended;            // the window closed: the program ends
    std::function<void()> versionCheckDue;  // a keyboard read was handled
    std::function<void(WPARAM, LPARAM)> deviceChange;  // WM_DEVICECHANGE
    // Any other message (the notification icon's): true when it was handled.
    std::function<bool(UINT, LPARAM)> otherMessage;
  };

  MainWindow(screens::ProgramState& program, Handlers handlers);
  ~MainWindow() override;

  // The window, sized to main.png (its usual size when the skin is missing); not shown yet.
  bool Create();
  screens::MainWindowScreen& screen() { return screen_; }
  // Start-up: sliders sized and set, pop-ups closed.
  void InitControls();
  // Composes the whole window and shows it.
  void RepaintAll() override;
  void MoveSlidersToImage() override;
  // Runs `step` on the UI thread; callable from any thread.
  void Post(std::function<void()> step);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CloseWindow() override;
  void HideWindow() override;
  void ShowBusy(bool busy) override;
  void VersionCheckDue() override;
  void Follow(screens::PointerResult result);
  void ShowWindowMenu();
  // The window menu's language items: the check on the screen's choice; a chosen item's command
  // run (false for any other command).
  void ShowChosenLanguage();
  bool ChooseLanguageCommand(UINT command);

  screens::ProgramState& program_;
  Handlers handlers_;
  SkinPictures pictures_;
  SkinFonts fonts_;
  BackBuffer buffer_;
  screens::MainWindowScreen screen_;
  // Made at its first opening and kept for the run, as the choice it holds is.
  std::unique_ptr<KeyAssignmentWindow> keyAssignment_;
  bool busy_ = false;
  WindowDrag drag_;
  HMENU languagesMenu_ = nullptr;  // a submenu of the window menu, destroyed with it
};

}  // namespace velmora::win32
