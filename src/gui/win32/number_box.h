#pragma once
// A one-line box for a small number: a system EDIT control that takes digits only, up to a
// number of them, in the colours of its look. Its owner hears the user's edits, never the text it
// set itself.
//
//   NumberBox box;
//   box.Create(dialog, kLoopBoxRect, kLoopBoxLook, font, 3);
//   box.edited = [](const std::wstring& text) { ... };
//   // in the dialog's procedure: box.HandleCommand(wParam, lParam), box.HandleColour(...)
#include "gui/win32/windows_api.h"

#include <functional>
#include <optional>
#include <string>

#include "screens/geometry.h"
#include "screens/number_box_look.h"

namespace velmora::win32 {

class NumberBox {
 public:
  NumberBox() = default;
  NumberBox(const NumberBox&) = delete;
  NumberBox& operator=(const NumberBox&) = delete;
  ~NumberBox();

  bool Create(HWND parent, const screens::Rect& place, const screens::NumberBoxLook& look, HFONT font, int maxDigits);
  HWND handle() const { return box_; }

  std::wstring Text() const;
  // Shows `text` (the user's edits are told, this is not) and takes up to maxDigits from now on.
  void Show(const std::wstring& text, int maxDigits);
  void SetLimit(int maxDigits);
  void Enable(bool enabled);

  // The user changed the text.
  std::function<void(const std::wstring& text)> edited;

  // The parent's WM_COMMAND; true when it was this box's.
  bool HandleCommand(WPARAM wParam, LPARAM lParam);
  // The parent's WM_CTLCOLOREDIT / WM_CTLCOLORSTATIC: the box's colours when it is this box.
  std::optional<LRESULT> HandleColour(UINT message, WPARAM wParam, LPARAM lParam) const;

 private:
  HWND box_ = nullptr;
  screens::NumberBoxLook look_{};
  HBRUSH ground_ = nullptr;
  bool showing_ = false;  // the program is setting the text
};

}  // namespace velmora::win32
