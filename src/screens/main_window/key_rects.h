#pragma once
// The rectangles of the 108 keys on the keyboard picture ("kb_BK.png" and its highlight twin
// "kb_hl.png"), by key index, in pixels of the picture. The picture is drawn at
// (kKeyboardPictureX, kKeyboardPictureY) of the main window. Hit tests treat all four edges as
// inside; a highlight copies (right - left) x (bottom - top) pixels. This table is the only copy:
// the skin generator draws the keys from it and the main window hit-tests with it, so the
// picture and the hit test always agree. The skin generator includes it as well.
#include <array>
#include <cstddef>

#include "core/model/key_tables.h"

namespace velmora::screens {

struct KeyRect {
  int left;
  int top;
  int right;
  int bottom;

  constexpr bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
};

inline constexpr int kKeyboardPictureX = 300;
inline constexpr int kKeyboardPictureY = 160;

// The picture shows kLeftWindowsKey and kSharedSwitchKey (core/model/key_tables.h), but they can
// never be selected.

inline constexpr std::array<KeyRect, kKeyCount> kKeyRects = {{
    // Function row, keys 0..19, top 60, bottom 86.
    {6, 60, 32, 86}, {59, 60, 85, 86}, {86, 60, 112, 86}, {114, 60, 140, 86}, {142, 60, 168, 86},
    {182, 60, 208, 86}, {209, 60, 235, 86}, {237, 60, 263, 86}, {265, 60, 291, 86},
    {306, 60, 332, 86}, {334, 60, 360, 86}, {361, 60, 387, 86}, {389, 60, 415, 86},
    {424, 60, 450, 86}, {452, 60, 478, 86}, {480, 60, 506, 86},
    {515, 60, 541, 86}, {543, 60, 569, 86}, {571, 60, 597, 86}, {599, 60, 625, 86},
    // Number row, keys 20..40, top 95, bottom 121.
    {6, 95, 32, 121}, {33, 95, 59, 121}, {60, 95, 86, 121}, {87, 95, 113, 121}, {115, 95, 141, 121},
    {143, 95, 169, 121}, {170, 95, 196, 121}, {197, 95, 223, 121}, {224, 95, 250, 121},
    {252, 95, 278, 121}, {280, 95, 306, 121}, {307, 95, 333, 121}, {334, 95, 360, 121},
    {362, 95, 415, 121}, {424, 95, 450, 121}, {452, 95, 478, 121}, {480, 95, 506, 121},
    {515, 95, 541, 121}, {543, 95, 569, 121}, {571, 95, 597, 121}, {599, 95, 625, 121},
    // Tab row, keys 41..61, top 123, bottom 149 (the numeric-pad plus reaches 176).
    {6, 123, 46, 149}, {47, 123, 73, 149}, {74, 123, 100, 149}, {102, 123, 128, 149},
    {129, 123, 155, 149}, {156, 123, 182, 149}, {184, 123, 210, 149}, {211, 123, 237, 149},
    {238, 123, 264, 149}, {266, 123, 292, 149}, {293, 123, 319, 149}, {320, 123, 346, 149},
    {347, 123, 373, 149}, {375, 123, 415, 149}, {424, 123, 450, 149}, {452, 123, 478, 149},
    {480, 123, 506, 149}, {515, 123, 541, 149}, {543, 123, 569, 149}, {571, 123, 597, 149},
    {599, 123, 625, 176},
    // Caps-lock row, keys 62..77, top 150, bottom 176.
    {6, 150, 52, 176}, {54, 150, 80, 176}, {81, 150, 107, 176}, {108, 150, 134, 176},
    {136, 150, 162, 176}, {163, 150, 189, 176}, {190, 150, 216, 176}, {218, 150, 244, 176},
    {245, 150, 271, 176}, {273, 150, 299, 176}, {300, 150, 326, 176}, {327, 150, 353, 176},
    {355, 150, 415, 176}, {515, 150, 541, 176}, {543, 150, 569, 176}, {571, 150, 597, 176},
    // Shift row, keys 78..94, top 177, bottom 203 (the numeric-pad Enter reaches 231).
    {6, 177, 67, 203}, {68, 177, 94, 203}, {96, 177, 122, 203}, {123, 177, 149, 203},
    {150, 177, 176, 203}, {177, 177, 203, 203}, {205, 177, 231, 203}, {232, 177, 258, 203},
    {260, 177, 286, 203}, {287, 177, 313, 203}, {314, 177, 340, 203}, {342, 177, 415, 203},
    {452, 177, 478, 203}, {515, 177, 541, 203}, {543, 177, 569, 203}, {571, 177, 597, 203},
    {599, 177, 625, 231},
    // Bottom row, keys 95..107, top 205, bottom 231.
    {6, 205, 40, 231}, {42, 205, 74, 231}, {76, 205, 108, 231}, {110, 205, 279, 231},
    {281, 205, 313, 231}, {314, 205, 346, 231}, {348, 205, 381, 231}, {383, 205, 415, 231},
    {424, 205, 450, 231}, {452, 205, 478, 231}, {480, 205, 506, 231}, {515, 205, 569, 231},
    {571, 205, 597, 231},
}};

namespace key_rects_detail {
constexpr bool Overlap(const KeyRect& a, const KeyRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}
constexpr bool NoTwoKeysTouch() {
  for (std::size_t i = 0; i < kKeyRects.size(); ++i) {
    if (kKeyRects[i].Width() <= 0 || kKeyRects[i].Height() <= 0) return false;
    for (std::size_t j = i + 1; j < kKeyRects.size(); ++j) {
      if (Overlap(kKeyRects[i], kKeyRects[j])) return false;
    }
  }
  return true;
}
}  // namespace key_rects_detail

// The gaps between keys belong to no key, so the first-match rule never depends on order.
static_assert(key_rects_detail::NoTwoKeysTouch());

// The size of the keyboard picture: every key fits inside it with a margin.
inline constexpr int kKeyboardPictureWidth = 632;
inline constexpr int kKeyboardPictureHeight = 238;
static_assert([] {
  for (const KeyRect& r : kKeyRects) {
    if (r.right >= kKeyboardPictureWidth || r.bottom >= kKeyboardPictureHeight) return false;
  }
  return true;
}());

}  // namespace velmora::screens
