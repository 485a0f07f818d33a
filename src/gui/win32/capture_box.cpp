/*
 * Draws its text into a back buffer whenever the text changes, so that painting is a mere copy. A
 * click moves the focus here, and the resulting WM_SETFOCUS runs the owner's callback.
 */
#include "gui/win32/capture_box.h"

#include "core/model/utf16.h"
#include "gui/win32/gdi_canvas.h"
#include "gui/win32/key_assignment_controls.h"

namespace velmora::win32 {

namespace {
constexpr wchar_t kClassName[] = L"VelmoraCaptureBox";
}  // namespace

bool CaptureBox::Create(HWND parent, const screens::Rect& place) {
  if (!CreateChild(kClassName, parent, {place.left, place.top, place.Right(), place.Bottom()}, 0)) return false;
  buffer_.Resize(place.Extent());
  Repaint();
  return true;
}

// Before Create this only stores the text, as Repaint returns without a window; the Repaint in
// Create then draws it.
void CaptureBox::SetText(const std::u16string& text) {
  text_ = text;
  Repaint();
}

void CaptureBox::Repaint() {
  if (!handle()) return;
  GdiCanvas canvas(buffer_, pictures_, fonts_);
  const screens::Size size = buffer_.size();
  canvas.Fill({0, 0, size.width, size.height}, kControlGround);
  screens::TextStyle style = ControlTextStyle();
  style.align = screens::TextStyle::Align::Centre;
  canvas.DrawText(Utf16ToUtf8(text_), {0, 0, size.width, size.height}, style);
  // GDI may still hold the text in its batch; it has to reach the bitmap before the pixels are
  // touched directly.
  GdiFlush();
  InvalidateRect(handle(), nullptr, FALSE);
}

LRESULT CaptureBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<LRESULT> painted = buffer_.HandlePaint(handle(), message)) return *painted;
  switch (message) {
    case WM_LBUTTONDOWN:
      if (GetFocus() != handle()) SetFocus(handle());
      return 0;
    // Reported here and not at the click, so focus that arrives by keyboard or from code counts
    // too.
    case WM_SETFOCUS:
      if (focused) focused();
      return 0;
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
      return 0;  // no edit menu
    default:
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace velmora::win32
