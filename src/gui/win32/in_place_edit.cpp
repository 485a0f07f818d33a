/*
 * Turns a system EDIT control into a short-lived editor by replacing its window procedure. Open
 * creates the box and hooks it up, Procedure passes the ways of ending to PostEnd, and Close
 * undoes the replacement before destroying the box. The box's user data points at this object,
 * which must therefore stay at its address while a box is open.
 */
#include "gui/win32/in_place_edit.h"

#include <vector>

namespace velmora::win32 {

LPARAM InPlaceEdit::Open(HWND parent, const RECT& place, const std::wstring& text, HFONT font, bool digitsOnly) {
  Close();
  // Counted before the box is created, so a failed creation still returns a new number; IsOpen
  // tells whether there is a box.
  ++opening_;
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_LEFT | (digitsOnly ? ES_NUMBER : 0);
  box_ = CreateWindowExW(0, L"EDIT", text.c_str(), style, place.left, place.top, place.right - place.left,
                         place.bottom - place.top, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!box_) return opening_;
  SendMessageW(box_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // The pointer must be in place before the procedure is replaced, since Procedure looks it up for
  // every message.
  SetWindowLongPtrW(box_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  systemProcedure_ =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(box_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
  SendMessageW(box_, EM_SETSEL, 0, -1);
  SetFocus(box_);
  return opening_;
}

std::wstring InPlaceEdit::Text() const {
  if (!box_) return {};
  // One extra place holds the terminating null; the reported length may exceed the real one, so
  // the count actually copied decides the result.
  std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(box_)) + 1);
  const int length = GetWindowTextW(box_, text.data(), static_cast<int>(text.size()));
  return std::wstring(text.data(), static_cast<std::size_t>(length > 0 ? length : 0));
}

void InPlaceEdit::Close() {
  HWND box = box_;
  if (!box) return;
  // Cleared first, so a nested call during the focus change or destruction finds no open box and
  // returns.
  box_ = nullptr;
  // The box goes quietly, with the system's procedure alone: its loss of focus below is no end
  // of editing.
  SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProcedure_));
  SetWindowLongPtrW(box, GWLP_USERDATA, 0);
  if (GetFocus() == box) SetFocus(GetParent(box));
  DestroyWindow(box);
}

void InPlaceEdit::PostEnd(bool keep) {
  if (box_) PostMessageW(GetParent(box_), kEndMessage, keep ? 1 : 0, opening_);
}

LRESULT CALLBACK InPlaceEdit::Procedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<InPlaceEdit*>(GetWindowLongPtrW(box, GWLP_USERDATA));
  if (!self) return DefWindowProcW(box, message, wParam, lParam);
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        self->PostEnd(wParam == VK_RETURN);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == L'\r' || wParam == L'\n' || wParam == 0x1B) return 0;  // no beep, no new line
      break;
    case WM_KILLFOCUS:
      self->PostEnd(true);
      break;
    default:
      break;
  }
  return CallWindowProcW(self->systemProcedure_, box, message, wParam, lParam);
}

}  // namespace velmora::win32
