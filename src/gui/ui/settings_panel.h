#pragma once
// The settings panel on the left of the main window: lighting (effect list, speed and brightness
// sliders, direction), the macro manager strip, game mode with the Windows-key lock, the key
// response time (drop-down list) and the USB report rate (slider). The panel is painted into the
// window's back buffer as one step of the full repaint; the sliders are the window's, reached
// through PanelSliders.
#include <cstdint>

#include <QString>

#include "core/model/device_image.h"
#include "gui/ui/main_window_layout.h"

class QPainter;

namespace velmora::gui {

// What the panel does with the window's three sliders (ids kSliderSpeedId, kSliderBrightnessId,
// kSliderReportRateId).
class PanelSliders {
 public:
  virtual ~PanelSliders() = default;
  virtual void ShowSlider(int id, bool visible) = 0;
  // Stores the slider's position in its setting byte and paints the slider's skin into dc.
  virtual void DrawSliderSkin(QPainter& dc, int id) = 0;
  // Moves the report-rate slider under its header (top of the slider = top), sized by its track.
  virtual void PlaceReportSlider(int top) = 0;
};

// The panel's own state between paints.
struct PanelState {
  std::uint8_t hoverEffectRow = kNoRow;    // row of the open effect list under the pointer
  std::uint8_t hoverResponseRow = kNoRow;  // row of the open response-time list under the pointer
  int reportSliderTop = 0;                 // header top k at which the report slider was last placed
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

// Paints the whole panel, shows and hides the sliders, and moves the report-rate slider when the
// layout above it changed.
void PaintSettingsPanel(QPainter& dc, const QString& skinFolder, const MainWindowState& state, DeviceImage& image,
                        PanelState& panel, PanelSliders& sliders);

// Effect list: hover and click while it is open. A click on a row sets the effect; every click
// closes the list. Returns true when an effect was chosen.
void EffectListHover(PanelState& panel, int x, int y);
bool EffectListClick(MainWindowState& state, DeviceImage& image, int x, int y);

// Response-time list: the same for the ten response times (row i stores i + 1).
void ResponseListHover(const MainWindowState& state, PanelState& panel, int x, int y);
bool ResponseListClick(MainWindowState& state, DeviceImage& image, int x, int y);

}  // namespace velmora::gui
