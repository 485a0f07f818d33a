/*
 * Creates a GDI font on the first request for a key and returns the same handle on later ones. The
 * cache owns the handles: callers must not delete them, and must select them out of their device
 * contexts before the cache goes.
 */
#include "gui/win32/skin_fonts.h"

#include <algorithm>

namespace velmora::win32 {

SkinFonts::~SkinFonts() {
  for (const auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT SkinFonts::Get(screens::Face face, int cellHeight, int weight) {
  const auto key = std::make_tuple(static_cast<int>(face), cellHeight, weight);
  if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // The height below is floored at 1 because CreateFontW reads 0 as a default height and a
  // negative value as a character height.
  const bool hei = face == screens::Face::Hei;
  // A positive height asks for the cell height.
  HFONT font = CreateFontW(std::max(1, cellHeight), 0, 0, 0, weight, FALSE, FALSE, FALSE,
                           hei ? GB2312_CHARSET : DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, hei ? L"黑体" : L"Arial");
  fonts_.emplace(key, font);
  return font;
}

}  // namespace velmora::win32
