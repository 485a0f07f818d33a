/*
 * Draws pictures, texts and plain fills into one back buffer in two ways: pictures and fills write
 * its pixel memory directly, while texts go through its device context. GDI may still hold batched
 * text calls, so both memory writers call GdiFlush before they touch the pixels. They also clip
 * their own rectangles, as nothing else keeps a direct write inside the buffer.
 */
#include "gui/win32/gdi_canvas.h"

#include <algorithm>

#include "gui/win32/wide_text.h"

namespace velmora::win32 {

namespace {

// Blue lies in the lowest byte and the top byte is always 255: red 255, green 128, blue 0 gives
// 0xFFFF8000.
std::uint32_t Pixel(screens::Colour colour) {
  return 0xFF000000u | (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
}

}  // namespace

void GdiCanvas::DrawPicture(const screens::Picture& picture, const screens::Rect& source, screens::Point at) {
  const DecodedPicture* decoded = pictures_.Get(picture);
  if (!decoded || !buffer_.pixels()) return;
  // The part inside the picture, then the part of that inside the buffer.
  const screens::Rect inPicture = source.Intersected({0, 0, decoded->width, decoded->height});
  if (inPicture.Empty()) return;
  // With source.left 10 and at.x -5, dx is -15: picture column 10 lands on buffer column -5,
  // clipping moves the target to column 0, and the copy starts at picture column 0 + 15 = 15.
  const int dx = at.x - source.left, dy = at.y - source.top;  // picture to buffer
  const screens::Size size = buffer_.size();
  const screens::Rect target = inPicture.Moved(dx, dy).Intersected({0, 0, size.width, size.height});
  if (target.Empty()) return;
  GdiFlush();
  for (int y = target.top; y < target.Bottom(); ++y) {
    // Rows follow each other without padding, so y * width finds a row; the cast widens y before
    // the multiplication.
    const std::uint32_t* from = decoded->pixels.data() + static_cast<std::size_t>(y - dy) * decoded->width + (target.left - dx);
    std::copy(from, from + target.width, buffer_.pixels() + static_cast<std::size_t>(y) * size.width + target.left);
  }
}

screens::Size GdiCanvas::PictureSize(const screens::Picture& picture) {
  const DecodedPicture* decoded = pictures_.Get(picture);
  return decoded ? screens::Size{decoded->width, decoded->height} : screens::Size{};
}

void GdiCanvas::DrawText(const std::string& text, const screens::Rect& box, const screens::TextStyle& style) {
  HDC dc = buffer_.dc();
  if (!dc || text.empty()) return;
  const std::wstring line = Wide(text);
  HGDIOBJ previous = SelectObject(dc, fonts_.Get(style.face, style.cellHeight, style.weight));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(style.colour.red, style.colour.green, style.colour.blue));
  using Align = screens::TextStyle::Align;
  if (style.align == Align::TopLeft && !style.wrap) {
    // One line from the box's top-left corner, not clipped to the box.
    SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    TextOutW(dc, box.left, box.top, line.c_str(), static_cast<int>(line.size()));
  } else {
    RECT area{box.left, box.top, box.Right(), box.Bottom()};
    UINT format = DT_NOPREFIX;
    if (style.wrap) {
      format |= DT_WORDBREAK | (style.align == Align::Centre ? DT_CENTER : DT_LEFT);
    } else {
      // DT_VCENTER takes effect only together with DT_SINGLELINE, so wrapped text starts at the
      // top of the box instead.
      format |= DT_SINGLELINE | DT_VCENTER | (style.align == Align::Centre ? DT_CENTER : DT_LEFT);
    }
    DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &area, format);
  }
  SelectObject(dc, previous);
}

int GdiCanvas::TextWidth(const std::string& text, const screens::TextStyle& style) {
  HDC dc = buffer_.dc();
  if (!dc || text.empty()) return 0;
  const std::wstring line = Wide(text);
  // The measurement uses whichever font is selected, so this must be the one DrawText would pick
  // for the same style.
  HGDIOBJ previous = SelectObject(dc, fonts_.Get(style.face, style.cellHeight, style.weight));
  SIZE extent{};
  GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &extent);
  SelectObject(dc, previous);
  return extent.cx;
}

void GdiCanvas::Fill(const screens::Rect& area, screens::Colour colour) {
  if (!buffer_.pixels()) return;
  const screens::Size size = buffer_.size();
  const screens::Rect target = area.Intersected({0, 0, size.width, size.height});
  if (target.Empty()) return;
  GdiFlush();
  const std::uint32_t pixel = Pixel(colour);
  for (int y = target.top; y < target.Bottom(); ++y) {
    std::uint32_t* row = buffer_.pixels() + static_cast<std::size_t>(y) * size.width;
    std::fill(row + target.left, row + target.Right(), pixel);
  }
}

}  // namespace velmora::win32
