#pragma once
// The screens' Canvas on a window's back buffer: pictures are copied pixel for pixel into the
// DIB (no blending, alpha ignored), texts are drawn by GDI in the skin's faces with a transparent
// background, fills are plain.
#include "gui/win32/back_buffer.h"
#include "gui/win32/skin_fonts.h"
#include "gui/win32/skin_pictures.h"
#include "screens/canvas.h"

namespace velmora::win32 {

class GdiCanvas final : public screens::Canvas {
 public:
  GdiCanvas(BackBuffer& buffer, SkinPictures& pictures, SkinFonts& fonts)
      : buffer_(buffer), pictures_(pictures), fonts_(fonts) {}

  void DrawPicture(const screens::Picture& picture, const screens::Rect& source, screens::Point at) override;
  screens::Size PictureSize(const screens::Picture& picture) override;
  void DrawText(const std::string& text, const screens::Rect& box, const screens::TextStyle& style) override;
  void Fill(const screens::Rect& area, screens::Colour colour) override;
  int TextWidth(const std::string& text, const screens::TextStyle& style) override;

 private:
  BackBuffer& buffer_;
  SkinPictures& pictures_;
  SkinFonts& fonts_;
};

}  // namespace velmora::win32
