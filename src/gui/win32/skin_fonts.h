#pragma once
// The skins' two faces as GDI fonts, made once per face, cell height and weight. "黑体" asks for a
// Chinese character set, so that where the face itself is missing the font mapper still picks a
// face with Chinese glyphs; "Arial" finds its Chinese glyphs through the system's font linking.
#include "gui/win32/windows_api.h"

#include <map>
#include <tuple>

#include "screens/canvas.h"

namespace velmora::win32 {

class SkinFonts {
 public:
  SkinFonts() = default;
  SkinFonts(const SkinFonts&) = delete;
  SkinFonts& operator=(const SkinFonts&) = delete;
  ~SkinFonts();

  // A font whose cell (ascent + descent) is cellHeight pixels.
  HFONT Get(screens::Face face, int cellHeight, int weight);

 private:
  std::map<std::tuple<int, int, int>, HFONT> fonts_;
};

}  // namespace velmora::win32
