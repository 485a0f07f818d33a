/*
 * Holds a memory device context and the DIB section selected into it, created, replaced and
 * released as one unit. Drawing goes into the buffer beforehand; HandlePaint then answers paint
 * messages by copying out the damaged part.
 */
#include "gui/win32/back_buffer.h"

namespace velmora::win32 {

BackBuffer::~BackBuffer() { Release(); }

// The earlier bitmap goes back into the context first, since GDI does not delete a bitmap that is
// still selected.
void BackBuffer::Release() {
  if (dc_) {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  pixels_ = nullptr;
  size_ = {};
}

// An unchanged size keeps the contents; any other call invalidates earlier dc() and pixels()
// values, and an empty size leaves nothing allocated.
bool BackBuffer::Resize(screens::Size size) {
  if (size == size_ && dc_) return true;
  Release();
  if (size.Empty()) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = size.width;
  info.bmiHeader.biHeight = -size.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap_) return false;
  dc_ = CreateCompatibleDC(nullptr);
  if (!dc_) {
    DeleteObject(bitmap_);
    bitmap_ = nullptr;
    return false;
  }
  previous_ = SelectObject(dc_, bitmap_);
  pixels_ = static_cast<std::uint32_t*>(bits);
  size_ = size;
  return true;
}

void BackBuffer::Show(HDC target, const RECT& area) const {
  if (!dc_) return;
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc_, area.left, area.top,
         SRCCOPY);
}

std::optional<LRESULT> BackBuffer::HandlePaint(HWND window, UINT message) const {
  if (message == WM_ERASEBKGND) return 1;
  if (message != WM_PAINT) return std::nullopt;
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  Show(dc, paint.rcPaint);
  EndPaint(window, &paint);
  return 0;
}

}  // namespace velmora::win32
