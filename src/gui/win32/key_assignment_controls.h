#pragma once
// The look the key assignment dialog's own controls share on Windows (the capture boxes, the
// macro list and the function tree): white text in the dialogs' face.
#include "screens/canvas.h"
#include "screens/key_assignment/key_assignment_picture.h"

namespace velmora::win32 {

inline constexpr screens::Colour kControlGround = screens::kKeyAssignmentControlGround;
inline constexpr int kControlTextHeight = 13;
inline constexpr int kControlTextWeight = 400;

inline screens::TextStyle ControlTextStyle() {
  screens::TextStyle style;
  style.face = screens::Face::Arial;
  style.cellHeight = kControlTextHeight;
  style.weight = kControlTextWeight;
  style.colour = {255, 255, 255};
  return style;
}

}  // namespace velmora::win32
