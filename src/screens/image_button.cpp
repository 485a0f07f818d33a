/*
 * Chooses the face at each pointer event from the checked state and frame count; a toggle flips on
 * the press, before the release looks at it.
 */
#include "screens/image_button.h"

namespace velmora::screens {

void ImageButton::PointerEntered() { frame_ = checked_ ? 2 : (frameCount_ > 1 ? 1 : 0); }

void ImageButton::PointerLeft() { frame_ = (checked_ && frameCount_ > 1) ? 2 : 0; }

bool ImageButton::LeftPressed() {
  frame_ = (!checked_ && frameCount_ > 2) ? 2 : 0;
  if (toggle_) checked_ = !checked_;
  return clickOnPress_;
}

bool ImageButton::LeftReleased() {
  if (!checked_) frame_ = frameCount_ > 1 ? 1 : 0;
  return !clickOnPress_;
}

}  // namespace velmora::screens
