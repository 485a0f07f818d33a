#include "gui/win32/popup_menu.h"

#include "gui/win32/wide_text.h"

namespace velmora::win32 {

namespace {

HMENU BuildMenu(const std::vector<screens::MenuEntry>& entries) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return nullptr;
  for (const screens::MenuEntry& entry : entries) {
    if (entry.submenu.empty()) {
      AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(entry.command), Wide(entry.text).c_str());
    } else if (HMENU submenu = BuildMenu(entry.submenu)) {
      // The submenu is destroyed with its menu.
      AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), Wide(entry.text).c_str());
    }
  }
  return menu;
}

}  // namespace

int ChooseFromMenu(HWND owner, const std::vector<screens::MenuEntry>& entries, POINT at) {
  HMENU menu = BuildMenu(entries);
  if (!menu) return 0;
  // A menu of a window in the background would not close when the user clicks elsewhere.
  SetForegroundWindow(owner);
  const int chosen = static_cast<int>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, owner, nullptr));
  PostMessageW(owner, WM_NULL, 0, 0);
  DestroyMenu(menu);
  return chosen;
}

}  // namespace velmora::win32
