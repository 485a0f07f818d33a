#include "screens/main_window/main_window_picture.h"

#include "screens/main_window/help_window.h"
#include "screens/main_window/keyboard_picture.h"

namespace velmora::screens {

namespace {

void Draw(Canvas& canvas, const char* file, int x, int y) { canvas.DrawWholePicture(Picture::SkinFile(file), {x, y}); }

void Label(Canvas& canvas, const char* text, int x, int y) {
  TextStyle style;
  style.cellHeight = 15;
  style.colour = {255, 255, 255};
  canvas.DrawText(text, {x, y, 0, 0}, style);
}

}  // namespace

void PaintMainWindow(Canvas& canvas, const MainWindowState& state, const Configuration& config, const PanelState& panel,
                     const PanelSliderFaces& sliders, const std::string& homePage) {
  Draw(canvas, "button-help-normal.png", 936, 5);
  if (state.helpOpen) PaintHelpWindow(canvas, homePage);
  Draw(canvas, "button-min-normal.png", 957, 5);
  Draw(canvas, "button-close-normal.png", 978, 5);
  Draw(canvas, "logo.png", 19, 32);
  PaintKeyboardPicture(canvas, config);
  // The restore and cancel buttons share one face; their texts tell them apart.
  Draw(canvas, "button-cancel-normal.png", 800, 605);
  Draw(canvas, "button-cancel-normal.png", 862, 605);
  Draw(canvas, "button-save-normal.png", 924, 605);
  Draw(canvas, "text.png", 96, 610);
  Draw(canvas, "Config.png", 17, 603);
  Label(canvas, "恢复", 810, 612);
  Label(canvas, "取消", 872, 612);
  Label(canvas, "保存", 934, 612);
  PaintSettingsPanel(canvas, state, config.image, panel, sliders);
}

}  // namespace velmora::screens
