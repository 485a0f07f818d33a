/*
 * Shows the profile manager as a modal window and acts as the front end its screen calls back
 * into. Run creates the window, disables the main one and handles messages until open_ turns
 * false, which CloseDialog does. Clicks, Escape and menu commands go to screen_, which is given
 * rows, file choosers and closing through the front-end methods. rows_ is shared: ShowRows fills
 * it, the list is bound to it, and SelectedRow and the rename handler read it.
 */
#include "gui/win32/profile_manager_window.h"

#include <windowsx.h>

#include "core/model/utf16.h"
#include "gui/win32/gdi_canvas.h"
#include "gui/win32/modal_dialog.h"
#include "gui/win32/message_box_prompts.h"
#include "gui/win32/profile_file_chooser.h"
#include "gui/win32/wide_text.h"

namespace velmora::win32 {

namespace {

constexpr wchar_t kClassName[] = L"VelmoraProfileManager";

const screens::Picture& Background() {
  static const screens::Picture picture = screens::Picture::SkinFile(screens::kProfileManagerSkin);
  return picture;
}

}  // namespace

ProfileManagerWindow::ProfileManagerWindow(screens::ProgramState& program, SkinPictures& pictures, SkinFonts& fonts)
    : pictures_(pictures), fonts_(fonts), list_(pictures, fonts), screen_(program, *this) {
  // The handle is fetched when a prompt needs it, since no window exists yet in the constructor.
  screen_.SetPrompts(MessageBoxPrompts([this] { return handle(); }));
  // A rename kept in the list: the profile that stood at `startIndex` now has the row's text.
  rows_.renamed = [this](int newIndex, const std::u16string&, int startIndex) {
    // The two indexes differ in use: startIndex tells the screen which profile is meant, while
    // newIndex is where its new text stands in the list now. A negative or outdated index drops
    // the rename.
    if (startIndex < 0 || newIndex < 0 || newIndex >= rows_.Count()) return;
    screen_.Rename(static_cast<std::size_t>(startIndex), Utf16ToUtf8(rows_.Text(newIndex)));
  };
}

bool ProfileManagerWindow::Create(HWND mainWindow) {
  // Without the skin picture DialogSize is given an empty size, so the dialog can still be
  // created.
  const DecodedPicture* background = pictures_.Get(Background());
  const screens::Size size = screens::ProfileManagerScreen::DialogSize(
      background ? screens::Size{background->width, background->height} : screens::Size{});
  if (!CreateTopLevel(kClassName, Wide(screens::Text("profiles.caption")), WS_POPUP | WS_CLIPCHILDREN, 0, size.width,
                      size.height, mainWindow)) {
    return false;
  }
  RECT main{};
  GetWindowRect(mainWindow, &main);
  const screens::Point at = screens::ProfileManagerScreen::PlaceOver({main.left, main.top});
  // Only the position changes here; size, stacking order and activation stay as they are, and the
  // window remains hidden until Run shows it.
  SetWindowPos(handle(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  buffer_.Resize(size);

  const screens::Rect& place = screens::kProfileListRect;
  if (!list_.Create(handle(), place, {Background(), {place.left, place.top}}, screens::kProfileListStyle)) return false;
  list_.Bind(rows_);
  list_.contextMenu = [this](POINT at) { ShowMenu(at); };
  return true;
}

void ProfileManagerWindow::Run(HWND mainWindow) {
  // Returning here leaves the main window enabled, because it is disabled only after Create has
  // succeeded.
  if (!Create(mainWindow)) return;
  screen_.Open();
  Repaint();
  EnableWindow(mainWindow, FALSE);
  ShowWindow(handle(), SW_SHOW);
  SetForegroundWindow(handle());
  SetFocus(list_.handle());
  // Must be set before the loop, which watches this same variable for the end of the dialog.
  open_ = true;
  RunModalLoop(open_);
  open_ = false;
  // The main window takes input again before this one goes, so that it becomes the active one.
  EnableWindow(mainWindow, TRUE);
  ShowWindow(handle(), SW_HIDE);
  SetForegroundWindow(mainWindow);
}

void ProfileManagerWindow::Repaint() {
  PaintDialog(handle(), buffer_, pictures_, fonts_, Background(), [this](screens::Canvas& canvas) { screen_.Paint(canvas); });
}

void ProfileManagerWindow::ShowMenu(POINT at) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (const screens::ProfileMenuItem& item : screens::kProfileMenu) {
    // The command's number serves as the menu id, so it comes back from TrackPopupMenu and can be
    // cast to a ProfileCommand again.
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item.command), Wide(screens::Text(item.text)).c_str());
  }
  // A menu of a window in the background would not close when the user clicks elsewhere.
  SetForegroundWindow(handle());
  const int chosen = static_cast<int>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, handle(),
                     nullptr));
  PostMessageW(handle(), WM_NULL, 0, 0);
  DestroyMenu(menu);
  // TPM_RETURNCMD gives 0 when the menu is closed without a choice, so no ProfileCommand in the
  // menu may have the value 0.
  if (chosen != 0) screen_.RunCommand(static_cast<screens::ProfileCommand>(chosen));
}

LRESULT ProfileManagerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // The back buffer sees each message first; one it answers does not reach the switch.
  if (const std::optional<LRESULT> painted = buffer_.HandlePaint(handle(), message)) return *painted;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // A click beside the list ends its open edit first (kept), as the box's loss of focus does.
      list_.KeepOpenEdit();
      SetFocus(list_.handle());
      return 0;
    case WM_LBUTTONUP:
      screen_.LeftClickReleased({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) screen_.EscapePressed();
      return 0;
    case WM_CLOSE:
      // The window is not destroyed here. Ending the loop lets Run enable the main window before
      // this one is hidden.
      CloseDialog();
      return 0;
    default:
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

// ---- the screen's front end ------------------------------------------------------------------

std::optional<std::size_t> ProfileManagerWindow::SelectedRow() const {
  const int row = rows_.Selected();
  // A negative row means that nothing is selected; cast to size_t it would become a huge index.
  if (row < 0) return std::nullopt;
  return static_cast<std::size_t>(row);
}

void ProfileManagerWindow::ShowRows(const std::vector<std::string>& names, std::optional<std::size_t> select) {
  rows_.Clear();
  for (const std::string& name : names) rows_.Add(Utf8ToUtf16(name));
  // Selected last, because the index refers to the rows just added.
  if (select) rows_.Select(static_cast<int>(*select));
}

std::optional<std::filesystem::path> ProfileManagerWindow::ChooseExportFile() {
  return ChooseProfileFile(handle(), screens::kExportChooser);
}

std::optional<std::filesystem::path> ProfileManagerWindow::ChooseImportFile() {
  return ChooseProfileFile(handle(), screens::kImportChooser);
}

}  // namespace velmora::win32
