#pragma once
// A capture box of the key assignment dialog ("单键", "组合键"): a child window that shows the
// keys captured, centred in white on the dialog's grey, and is no text field. A left click gives
// it the focus (the focused box chooses single key or combination); it takes no typed text (the
// keyboard hook takes every key meanwhile), shows no caret, selection or edit menu.
#include <functional>
#include <string>

#include "gui/win32/back_buffer.h"
#include "gui/win32/skin_fonts.h"
#include "gui/win32/skin_pictures.h"
#include "gui/win32/window.h"
#include "screens/geometry.h"

namespace velmora::win32 {

class CaptureBox final : public Window {
 public:
  CaptureBox(SkinPictures& pictures, SkinFonts& fonts) : pictures_(pictures), fonts_(fonts) {}

  bool Create(HWND parent, const screens::Rect& place);
  void SetText(const std::u16string& text);
  const std::u16string& Text() const { return text_; }

  // The box took the focus.
  std::function<void()> focused;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Repaint();

  SkinPictures& pictures_;
  SkinFonts& fonts_;
  BackBuffer buffer_;
  std::u16string text_;
};

}  // namespace velmora::win32
