#pragma once
// The in-place edit box that a skinned list opens over a row: a system EDIT control whose end the
// list hears as a message posted to the box's parent (never from inside the box's own window
// procedure, so the list may close the box and refill its rows when it hears it):
//   - Enter: keep the text; Escape: discard it; the box lost the focus: keep;
// each carrying the number of the opening it ends, so that a late message of a box already
// closed ends nothing. Enter and Escape go no further than the box.
#include "gui/win32/windows_api.h"

#include <string>

namespace velmora::win32 {

class InPlaceEdit {
 public:
  // Posted to the parent: wParam 1 keep, 0 discard; lParam the opening's number.
  static constexpr UINT kEndMessage = WM_APP + 20;

  InPlaceEdit() = default;
  InPlaceEdit(const InPlaceEdit&) = delete;
  InPlaceEdit& operator=(const InPlaceEdit&) = delete;
  ~InPlaceEdit() { Close(); }

  // Opens the box over `place` of `parent` with `text`, all of it selected, and the focus; only
  // digits can be typed when `digitsOnly`. Returns the opening's number.
  LPARAM Open(HWND parent, const RECT& place, const std::wstring& text, HFONT font, bool digitsOnly);
  bool IsOpen() const { return box_ != nullptr; }
  std::wstring Text() const;
  // Closes the box without a message (the focus goes back to its parent if the box had it).
  void Close();

 private:
  static LRESULT CALLBACK Procedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
  void PostEnd(bool keep);

  HWND box_ = nullptr;
  WNDPROC systemProcedure_ = nullptr;
  LPARAM opening_ = 0;
};

}  // namespace velmora::win32
