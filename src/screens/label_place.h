#pragma once
// Where a label on a skinned button or tab starts. The skins were drawn for the Chinese words; a
// translation of another length keeps its place when it fits, else it is centred on its area.
#include <algorithm>

namespace velmora::screens {

// The left edge of a label `width` pixels wide centred on the columns left..right (inclusive);
// never left of the area.
constexpr int CentredLabelLeft(int left, int right, int width) {
  return std::max(left, left + (right - left + 1 - width) / 2);
}

// The label's own place `x` when it ends at least `margin` pixels inside the area's right edge,
// else centred on the area.
constexpr int LabelLeftInArea(int x, int width, int left, int right, int margin = 0) {
  return x + width <= right + 1 - margin ? x : CentredLabelLeft(left, right, width);
}

}  // namespace velmora::screens
