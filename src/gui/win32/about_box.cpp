/*
 * Shows a modal message box from the shared caption and text; the two wide strings are locals that
 * must outlive the call, because the parameter block only points at them.
 */
#include "gui/win32/about_box.h"

#include <string>

#include "gui/win32/wide_text.h"
#include "screens/about/about_box.h"

namespace velmora::win32 {

void ShowAboutBox(HWND owner) {
  const std::wstring caption = Wide(screens::kAboutCaption);
  const std::wstring text = Wide(screens::kAboutText);
  MSGBOXPARAMSW box{};
  box.cbSize = sizeof(box);
  box.hwndOwner = owner;
  box.hInstance = GetModuleHandleW(nullptr);
  box.lpszText = text.c_str();
  box.lpszCaption = caption.c_str();
  // MB_USERICON makes the box use lpszIcon, looked up as icon resource 1 in hInstance.
  box.dwStyle = MB_OK | MB_USERICON;
  box.lpszIcon = MAKEINTRESOURCEW(1);
  MessageBoxIndirectW(&box);
}

}  // namespace velmora::win32
