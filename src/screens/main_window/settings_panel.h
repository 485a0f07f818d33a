#pragma once
// The settings panel on the left of the main window: lighting (effect list, speed and brightness
// sliders, direction), the macro manager strip, game mode with the Windows-key lock, the key
// response time (drop-down list) and the USB report rate (slider). The panel is painted as one
// step of the window's full repaint; it only reads the configuration. Its three sliders belong to
// the window: the panel says which of them show and where, and paints their faces.
#include <cstdint>

#include "core/model/device_image.h"
#include "core/model/settings.h"
#include "screens/bitmap_slider.h"
#include "screens/canvas.h"
#include "screens/main_window/main_window_layout.h"

namespace velmora::screens {

// The panel's own state between paints.
struct PanelState {
  std::uint8_t hoverEffectRow = kNoRow;    // row of the open effect list under the pointer
  std::uint8_t hoverResponseRow = kNoRow;  // row of the open response-time list under the pointer
};

// Colours of the main window's texts and list rows (0x00BBGGRR).
inline constexpr std::uint32_t kTextBackColor = 0x353535;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kRowTextBackColor = 0x020EEF;
inline constexpr std::uint32_t kRowColor = 0x3B3B3B;
inline constexpr std::uint32_t kHoveredRowColor = 0x000050;

// The lighting header's fold arrow (a piece over the right end of "itemBK.png") and where the
// current effect's name sits in the selector bar (28, 158): inside its one-pixel border.
inline constexpr int kLightingArrowX = 239;
inline constexpr int kLightingArrowY = 111;
inline constexpr int kEffectNameX = 34;
inline constexpr int kEffectNameY = 159;

// The panel's three sliders.
enum class PanelSlider { Speed, Brightness, ReportRate };
inline constexpr PanelSlider kPanelSliders[] = {PanelSlider::Speed, PanelSlider::Brightness, PanelSlider::ReportRate};

// The setting behind each slider (the slider's range is the setting's) and its start position:
// speed at 0, brightness at 1, report rate at 1.
Setting PanelSliderSetting(PanelSlider slider);
int PanelSliderMinimum(PanelSlider slider);
int PanelSliderMaximum(PanelSlider slider);
int PanelSliderStart(PanelSlider slider);

// Which sliders show for this state and effect, and where each one's top-left corner is in the
// window. The lighting sliders never move; the report-rate slider follows its header.
struct PanelSliderPlaces {
  bool shown[3] = {false, false, false};  // by PanelSlider
  Point at[3];
  bool Shown(PanelSlider slider) const { return shown[static_cast<int>(slider)]; }
  Point At(PanelSlider slider) const { return at[static_cast<int>(slider)]; }
};
PanelSliderPlaces PlacePanelSliders(const MainWindowState& state, std::uint8_t lightEffect);

// The sliders as the window holds them now (size, range, position), by PanelSlider.
struct PanelSliderFaces {
  BitmapSlider speed{{0, 0}, 0, 0};
  BitmapSlider brightness{{0, 0}, 0, 0};
  BitmapSlider reportRate{{0, 0}, 0, 0};
  const BitmapSlider& Of(PanelSlider slider) const;
};

// The value a slider shows, and the user's move of it stored in the configuration.
std::uint8_t PanelSliderValue(const DeviceImage& image, PanelSlider slider);
void StorePanelSliderValue(DeviceImage& image, PanelSlider slider, int value);

// Paints the whole panel; the sliders' faces where they show.
void PaintSettingsPanel(Canvas& canvas, const MainWindowState& state, const DeviceImage& image,
                        const PanelState& panel, const PanelSliderFaces& sliders);
// Paints one slider's face alone at its place, after it moved.
void PaintPanelSlider(Canvas& canvas, const MainWindowState& state, PanelSlider which, const BitmapSlider& slider);

// Effect list: hover and click while it is open. A click on a row sets the effect; every click
// closes the list. Returns true when an effect was chosen.
void EffectListHover(PanelState& panel, int x, int y);
bool EffectListClick(MainWindowState& state, DeviceImage& image, int x, int y);

// Response-time list: the same for the ten response times (row i stores i + 1).
void ResponseListHover(const MainWindowState& state, PanelState& panel, int x, int y);
bool ResponseListClick(MainWindowState& state, DeviceImage& image, int x, int y);

}  // namespace velmora::screens
