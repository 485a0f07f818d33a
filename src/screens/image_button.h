#pragma once
// A small picture button: its face is one frame of a strip, frame 0 normal, 1 hot (the pointer
// over it), 2 pressed or checked. It may act as a toggle, and it announces a click either when
// it is pressed or when it is released. A strip with fewer frames shows frame 0 for the missing
// ones. The front end passes the pointer's entering and leaving and the left button's press and
// release, then repaints.
namespace velmora::screens {

class ImageButton {
 public:
  explicit ImageButton(int frameCount = 3) : frameCount_(frameCount) {}

  void SetFrameCount(int frameCount) { frameCount_ = frameCount; }
  void SetToggle(bool toggle) { toggle_ = toggle; }
  void SetClickOnPress(bool onPress) { clickOnPress_ = onPress; }
  void SetChecked(bool checked) { checked_ = checked; }
  bool checked() const { return checked_; }
  // The frame to draw now.
  int frame() const { return frame_; }

  void PointerEntered();
  void PointerLeft();
  // Each returns true when the press (or release) is the button's click.
  bool LeftPressed();
  bool LeftReleased();

 private:
  int frameCount_;
  int frame_ = 0;
  bool checked_ = false;
  bool toggle_ = false;
  bool clickOnPress_ = false;
};

}  // namespace velmora::screens
