#pragma once
// The window's picture off screen: a 32-bit top-down DIB section selected into a memory device
// context. Pictures are copied straight into its pixels; text goes through GDI on its context;
// the window shows it with BitBlt.
#include "gui/win32/windows_api.h"

#include <cstdint>
#include <optional>

#include "screens/geometry.h"

namespace velmora::win32 {

class BackBuffer {
 public:
  BackBuffer() = default;
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;
  ~BackBuffer();

  // Makes the buffer this size (its contents are then undefined); false when GDI refused.
  bool Resize(screens::Size size);
  screens::Size size() const { return size_; }
  HDC dc() const { return dc_; }
  // The pixels, 0x00RRGGBB, row by row from the top; finish GDI drawing (GdiFlush) before use.
  std::uint32_t* pixels() const { return pixels_; }
  // Copies the buffer's `area` to the same place of `target`.
  void Show(HDC target, const RECT& area) const;
  // A window whose every pixel comes from this buffer: WM_PAINT shows it and WM_ERASEBKGND erases
  // nothing. The message's result when it is one of the two, else nothing.
  std::optional<LRESULT> HandlePaint(HWND window, UINT message) const;

 private:
  void Release();

  screens::Size size_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
};

}  // namespace velmora::win32
