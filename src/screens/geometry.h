#pragma once
// Window geometry in client pixels, shared by every screen and front end.
#include <algorithm>

namespace velmora::screens {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle from (left, top), width by height pixels: the pixels left <= x < left + width and
// top <= y < top + height.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  static constexpr Rect FromEdges(int left, int top, int right, int bottom) {  // right, bottom exclusive
    return {left, top, right - left, bottom - top};
  }
  constexpr int Right() const { return left + width; }    // exclusive
  constexpr int Bottom() const { return top + height; }   // exclusive
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  constexpr Point TopLeft() const { return {left, top}; }
  constexpr Size Extent() const { return {width, height}; }
  constexpr bool Contains(Point p) const { return p.x >= left && p.x < Right() && p.y >= top && p.y < Bottom(); }
  constexpr Rect Moved(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
  constexpr Rect Intersected(const Rect& other) const {
    const int l = std::max(left, other.left);
    const int t = std::max(top, other.top);
    const int r = std::min(Right(), other.Right());
    const int b = std::min(Bottom(), other.Bottom());
    return r > l && b > t ? FromEdges(l, t, r, b) : Rect{};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace velmora::screens
