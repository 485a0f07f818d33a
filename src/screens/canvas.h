#pragma once
// What a screen paints with. A screen never talks to a toolkit: it draws skin pictures, text and
// plain fills through this interface, and its front end (a QPainter on Linux, GDI on Windows, a
// recorder in the tests) puts them on the window's back buffer. Pictures are copied as they are
// (no blending, no stretching); text has a transparent background.
#include <cstdint>
#include <string>

#include "screens/geometry.h"

namespace velmora::screens {

// A skin picture: a file of the skin folder (png/), named by its path relative to that folder
// with '/' separators ("main.png", "Config/Bk.png"), or one of the program's own generated
// bitmaps, named by its resource number (the slider tracks 139 and 140, ...).
struct Picture {
  std::string skinFile;  // empty for a resource
  int resource = 0;      // 0 for a skin file

  static Picture SkinFile(std::string path) { return {std::move(path), 0}; }
  static Picture Resource(int id) { return {{}, id}; }
  friend bool operator==(const Picture&, const Picture&) = default;
};

// Colours as red, green and blue, each 0..255.
struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  // From the skins' colour references, 0x00BBGGRR.
  static constexpr Colour FromRef(std::uint32_t ref) {
    return {static_cast<std::uint8_t>(ref & 0xFF), static_cast<std::uint8_t>((ref >> 8) & 0xFF),
            static_cast<std::uint8_t>((ref >> 16) & 0xFF)};
  }
  friend bool operator==(const Colour&, const Colour&) = default;
};

// The two faces of the skins: the main window's "黑体" and the dialogs' "Arial" (each falls back
// to a CJK face, so Chinese text always has glyphs).
enum class Face { Hei, Arial };

struct TextStyle {
  Face face = Face::Hei;
  int cellHeight = 12;  // ascent + descent, in pixels
  int weight = 300;     // 100..900: 300 light, 400 normal, 700 bold
  Colour colour;
  enum class Align { TopLeft, Centre, LeftMiddle } align = Align::TopLeft;
  bool wrap = false;  // break lines at word (or character) boundaries inside the box
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  // Copies the part `source` of the picture (clipped to the picture) with its top-left corner
  // at `at`. A missing picture draws nothing.
  virtual void DrawPicture(const Picture& picture, const Rect& source, Point at) = 0;
  // The picture's size; empty when it is missing.
  virtual Size PictureSize(const Picture& picture) = 0;
  // Draws UTF-8 text in the box.
  virtual void DrawText(const std::string& text, const Rect& box, const TextStyle& style) = 0;
  virtual void Fill(const Rect& area, Colour colour) = 0;
  // The width in pixels of the UTF-8 text drawn on one line in the style.
  virtual int TextWidth(const std::string& text, const TextStyle& style) = 0;

  // The whole picture at `at`.
  void DrawWholePicture(const Picture& picture, Point at) {
    const Size size = PictureSize(picture);
    if (!size.Empty()) DrawPicture(picture, {0, 0, size.width, size.height}, at);
  }
};

}  // namespace velmora::screens
