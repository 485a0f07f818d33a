#pragma once
// The profile manager on Windows (screens/profile_manager): a small skinned modal window over the
// main window. It paints the screen over the Config picture, hands left clicks, Escape and the
// right-click menu's commands to the screen, and gives it the skinned list (with its in-place
// rename), the system's file choosers and message boxes.
//
// One object serves one opening:
//   ProfileManagerWindow(program, pictures, fonts).Run(mainWindow);
#include "gui/win32/windows_api.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gui/win32/back_buffer.h"
#include "gui/win32/skin_fonts.h"
#include "gui/win32/skin_pictures.h"
#include "gui/win32/skinned_list_view.h"
#include "gui/win32/window.h"
#include "screens/profile_manager/profile_manager_screen.h"
#include "screens/skinned_list.h"

namespace velmora::win32 {

class ProfileManagerWindow final : public Window, private screens::ProfileManagerFrontEnd {
 public:
  ProfileManagerWindow(screens::ProgramState& program, SkinPictures& pictures, SkinFonts& fonts);

  // Opens over `mainWindow`, which takes no input meanwhile, and returns when the dialog is
  // closed.
  void Run(HWND mainWindow);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // screens::ProfileManagerFrontEnd
  std::optional<std::size_t> SelectedRow() const override;
  void ShowRows(const std::vector<std::string>& names, std::optional<std::size_t> select) override;
  std::optional<std::filesystem::path> ChooseExportFile() override;
  std::optional<std::filesystem::path> ChooseImportFile() override;
  void CloseDialog() override { open_ = false; }

  bool Create(HWND mainWindow);
  void Repaint();
  // The right-click menu at a point of the screen; its command goes to the screen.
  void ShowMenu(POINT at);

  SkinPictures& pictures_;
  SkinFonts& fonts_;
  BackBuffer buffer_;
  screens::SkinnedListRows rows_{screens::ListUse::Profiles};
  SkinnedListView list_;
  screens::ProfileManagerScreen screen_;
  bool open_ = false;
};

}  // namespace velmora::win32
