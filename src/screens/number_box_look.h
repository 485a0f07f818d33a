#pragma once
// How a front end draws a small number box of a skinned dialog (the macro manager's loop count).
#include "screens/canvas.h"

namespace velmora::screens {

struct NumberBoxLook {
  Colour ground, digits, disabledDigits, frame;
  int fontHeight, fontWeight;  // Arial
};

}  // namespace velmora::screens
