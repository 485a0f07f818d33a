#include "screens/main_window/main_window_picture.h"

#include "screens/label_place.h"
#include "screens/main_window/help_window.h"
#include "screens/main_window/keyboard_picture.h"
#include "screens/text/texts.h"

namespace velmora::screens {

namespace {

void Draw(Canvas& canvas, const char* file, int x, int y) { canvas.DrawWholePicture(Picture::SkinFile(file), {x, y}); }

// The bottom bar's buttons, 57 pixels wide. Each label sits 10 pixels into its button, or is
// centred in it when it would leave less room than that on the right.
struct BottomButton {
  const char* picture;
  int left;
  TextKey label;
};
constexpr BottomButton kBottomButtons[] = {
    // The restore and cancel buttons share one face; their texts tell them apart.
    {"button-cancel-normal.png", 800, "main.button.restore"},
    {"button-cancel-normal.png", 862, "main.button.cancel"},
    {"button-save-normal.png", 924, "main.button.save"},
};
constexpr int kButtonTop = 605;
constexpr int kButtonWidth = 57;
constexpr int kButtonLabelInset = 10;
constexpr int kButtonLabelTop = 612;

void ButtonLabel(Canvas& canvas, const BottomButton& button) {
  TextStyle style;
  style.cellHeight = 15;
  style.colour = {255, 255, 255};
  const std::string& text = Text(button.label);
  const int x = LabelLeftInArea(button.left + kButtonLabelInset, canvas.TextWidth(text, style), button.left,
                                button.left + kButtonWidth - 1, kButtonLabelInset);
  canvas.DrawText(text, {x, kButtonLabelTop, 0, 0}, style);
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
  for (const BottomButton& button : kBottomButtons) Draw(canvas, button.picture, button.left, kButtonTop);
  Draw(canvas, "text.png", 96, 610);
  Draw(canvas, "Config.png", 17, 603);
  for (const BottomButton& button : kBottomButtons) ButtonLabel(canvas, button);
  PaintSettingsPanel(canvas, state, config.image, panel, sliders);
}

}  // namespace velmora::screens
