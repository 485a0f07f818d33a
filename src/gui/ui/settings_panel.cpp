/*
 * Paints the settings panel and handles hover and clicks in its two drop-down lists.
 * PaintSettingsPanel computes the layout once, paints the sections from top to bottom and an open
 * list last, so that the list covers them. Painting has side effects: it shows, hides and moves
 * the sliders, and PanelState remembers where the report-rate slider was last put. The click
 * functions close their list and write the choice into the device image; the window's repaint
 * after the click makes it visible.
 */
#include "gui/ui/settings_panel.h"

#include <QPainter>

#include "gui/ui/skin_draw.h"

namespace velmora::gui {

namespace {

QString Text(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

class PanelPainter {
 public:
  PanelPainter(QPainter& dc, const QString& folder) : dc_(dc), folder_(folder) {}

  void Image(const char* fileName, int x, int y) { DrawSkinImage(dc_, folder_, QString::fromUtf8(fileName), x, y); }
  // White text on the panel's back colour.
  void Label(const QString& text, int x, int y, int height) {
    DrawSkinText(dc_, text, x, y, kTextBackColor, kWhite, height);
  }
  // The fill comes first because the text is drawn over it. The text has its own x, so the
  // response list can indent its text by 70 while the fill starts at the list's edge.
  void Row(const QString& text, int left, int top, int textX, int height, bool hovered) {
    FillSkinRect(dc_, left, top, left + kEffectListWidth, top + kListRowHeight,
                 hovered ? kHoveredRowColor : kRowColor);
    DrawSkinText(dc_, text, textX, top, kRowTextBackColor, kWhite, height);
  }
  QPainter& dc() { return dc_; }

 private:
  QPainter& dc_;
  // Held by reference, so the string must outlive the painter; PaintSettingsPanel creates the
  // painter for one call only.
  const QString& folder_;
};

void PaintLighting(PanelPainter& p, const MainWindowState& state, DeviceImage& image, PanelSliders& sliders) {
  p.Image("itemBK.png", 19, 110);
  // Its fold arrow, as the other sections' headers carry theirs.
  p.Image(state.lightingFolded ? "LEDEffect_arrow_close.png" : "LEDEffect_arrow_open.png", kLightingArrowX,
          kLightingArrowY);
  p.Label(QStringLiteral("灯光"), 30, 112, 15);
  // The sliders are shown and hidden separately from the pictures. Without these calls they would
  // stay visible over the sections that move up when lighting is folded.
  if (state.lightingFolded) {
    sliders.ShowSlider(kSliderSpeedId, false);
    sliders.ShowSlider(kSliderBrightnessId, false);
    return;
  }
  p.Image("LEDEffect_open.png", 19, 130);
  p.Label(QStringLiteral("效果"), 28, 137, 15);
  p.Image("灯光选项条.png", 28, 158);

  const std::uint8_t effect = image.LightEffect();
  // Full light has no speed; codes from 50 up are none of the panel's effects.
  if (effect != 1 && effect < 50) {
    sliders.DrawSliderSkin(p.dc(), kSliderSpeedId);
    if (!state.effectListOpen) {
      sliders.ShowSlider(kSliderSpeedId, true);
      p.Label(QStringLiteral("频率"), 28, 265, 13);
      p.Label(QStringLiteral("慢"), 30, 295, 13);
      p.Label(QStringLiteral("快"), 230, 295, 13);
    }
  } else {
    sliders.ShowSlider(kSliderSpeedId, false);
  }

  p.Label(QStringLiteral("亮度"), 28, 217, 13);
  p.Label(QStringLiteral("暗"), 30, 247, 13);
  p.Label(QStringLiteral("亮"), 230, 247, 13);
  // The effect list starts at y 173, above this slider's place, so the slider gives way while the
  // list is open.
  if (!state.effectListOpen) {
    sliders.ShowSlider(kSliderBrightnessId, true);
    sliders.DrawSliderSkin(p.dc(), kSliderBrightnessId);
  } else {
    sliders.ShowSlider(kSliderBrightnessId, false);
  }

  if (effect == kEffectWave) {
    p.Label(QStringLiteral("方向"), 29, 177, 15);
    // All four arrows are painted as disabled first, then the chosen one is painted over its own
    // place. A direction outside 1..4 leaves all four disabled.
    p.Image("Direction-T-Disable.png", 29, 197);
    p.Image("Direction-B-Disable.png", 79, 197);
    p.Image("Direction-R-Disable.png", 129, 197);
    p.Image("Direction-L-Disable.png", 179, 197);
    // The stored codes run left, right, top, bottom, which is not the order of the buttons on the
    // panel.
    switch (image.LightDirection()) {
      case 1: p.Image("Direction-L-Enable.png", 179, 197); break;
      case 2: p.Image("Direction-R-Enable.png", 129, 197); break;
      case 3: p.Image("Direction-T-Enable.png", 29, 197); break;
      case 4: p.Image("Direction-B-Enable.png", 79, 197); break;
      default: break;
    }
  }
  // Inside the selector bar, clear of its border.
  if (const auto name = EffectName(effect)) p.Label(Text(*name), kEffectNameX, kEffectNameY, 14);
}

// The button's picture stands at d + 120, where HitTestButton looks for it: y 320 with lighting
// open, 150 with it folded. Change both together.
void PaintMacroStrip(PanelPainter& p, const PanelLayout& l) {
  p.Image("MacroManagementBK.png", 19, l.d + 110);
  p.Image("宏管理器按钮-3.png", 28, l.d + 120);
  p.Label(QStringLiteral("宏管理器"), 29, l.d + 122, 15);
}

// One on/off pair: "Enable.png" marks the chosen place, "Disable.png" the other.
void PaintChoicePair(PanelPainter& p, bool on, int onX, int offX, int y) {
  p.Image(on ? "Enable.png" : "Disable.png", onX, y);
  p.Image(on ? "Disable.png" : "Enable.png", offX, y);
}

void PaintGameMode(PanelPainter& p, const MainWindowState& state, const DeviceImage& image, int e) {
  const QString title = QStringLiteral("游戏模式      Win Lock模式");
  p.Image(state.gameModeFolded ? "gamemode_Close.png" : "gamemode_open.png", 19, e);
  p.Label(title, 28, e + 3, 15);
  if (state.gameModeFolded) return;
  // Any value other than 0 counts as on. The marks stand at the corners of the hit areas in
  // HitTestButton, at y 391 when e is 358.
  PaintChoicePair(p, image.GameMode() != 0, 27, 78, e + 33);
  p.Label(QStringLiteral("开启"), 43, e + 31, 13);
  p.Label(QStringLiteral("关闭"), 94, e + 31, 13);
  PaintChoicePair(p, image.WinLock() != 0, 144, 198, e + 33);
  p.Label(QStringLiteral("开启"), 161, e + 31, 13);
  p.Label(QStringLiteral("关闭"), 213, e + 31, 13);
}

// The image holds half the milliseconds shown: a stored 3 is painted as "6 ms".
void PaintResponseTime(PanelPainter& p, const MainWindowState& state, const DeviceImage& image, int g) {
  const QString title = QStringLiteral("按键响应时间");
  p.Image(state.responseFolded ? "responsetime_close.png" : "responsetime_open.png", 19, g);
  p.Label(title, 30, g + 2, 15);
  if (state.responseFolded) return;
  p.Image("灯光选项条.png", 28, g + 28);
  // A value the keyboard reported outside 1..10 is shown as its doubled number all the same.
  p.Label(QStringLiteral("%1 ms").arg(2 * static_cast<int>(image.ResponseTime())), 100, g + 28, 15);
}

void PaintReportRate(PanelPainter& p, const MainWindowState& state, PanelState& panel, PanelSliders& sliders, int k) {
  const QString title = QStringLiteral("USB报告率");
  if (state.reportFolded) {
    p.Image("reportrate_Close.png", 19, k);
    p.Label(title, 30, k + 2, 15);
    sliders.ShowSlider(kSliderReportRateId, false);
    return;
  }
  p.Image("reportrate_Open.png", 19, k);
  p.Label(title, 30, k + 2, 15);
  // The slider is placed again only when its header has moved, for example by 32 pixels when the
  // game mode section unfolds. A move that happens while this section is folded is caught here at
  // the next unfolding, because the folded branch leaves reportSliderTop alone.
  if (k != panel.reportSliderTop) {
    sliders.PlaceReportSlider(k + kReportSliderBelowHeader);
    panel.reportSliderTop = k;
  }
  sliders.DrawSliderSkin(p.dc(), kSliderReportRateId);
  sliders.ShowSlider(kSliderReportRateId, true);
}

// While this list is open PaintLighting can leave the speed slider's visibility as it was, so it
// has to be hidden here.
void PaintEffectList(PanelPainter& p, const PanelState& panel, PanelSliders& sliders) {
  sliders.ShowSlider(kSliderSpeedId, false);
  sliders.ShowSlider(kSliderBrightnessId, false);
  for (int i = 0; i < kEffectCount; ++i) {
    const int y = kEffectListTop + kListRowHeight * i;
    // A hover row past the last one matches no i, so no row is highlighted.
    p.Row(Text(kEffectNames[i]), kEffectListLeft, y, kEffectListLeft, 15, i == panel.hoverEffectRow);
  }
}

// PaintLighting has just shown the sliders if lighting is open, so this must run after it. With
// all sections open the list starts at y 265, level with the speed slider's caption.
void PaintResponseList(PanelPainter& p, const PanelState& panel, PanelSliders& sliders, const PanelLayout& l) {
  sliders.ShowSlider(kSliderSpeedId, false);
  sliders.ShowSlider(kSliderBrightnessId, false);
  const int top = ResponseListTop(l);
  for (int i = 0; i < kResponseRowCount; ++i) {
    const int y = top + kListRowHeight * i;
    p.Row(Text(kResponseTimeTexts[i]), kResponseListLeft, y, kResponseListLeft + 70, 16, i == panel.hoverResponseRow);
  }
}

}  // namespace

void PaintSettingsPanel(QPainter& dc, const QString& skinFolder, const MainWindowState& state, DeviceImage& image,
                        PanelState& panel, PanelSliders& sliders) {
  const PanelLayout l = ComputePanelLayout(state);
  PanelPainter p(dc, skinFolder);
  PaintLighting(p, state, image, sliders);
  PaintMacroStrip(p, l);
  PaintGameMode(p, state, image, l.e);
  PaintResponseTime(p, state, image, l.g);
  PaintReportRate(p, state, panel, sliders, l.k);
  if (state.effectListOpen) PaintEffectList(p, panel, sliders);
  if (state.responseListOpen) PaintResponseList(p, panel, sliders, l);
}

void EffectListHover(PanelState& panel, int x, int y) { panel.hoverEffectRow = EffectListHoverRow(x, y); }

// The list closes even when the click misses it; the effect then stays as it was and the result is
// false. Rows count from 0 and effect codes from 1, so row 2 stores code 3, whose name EffectName
// finds at index 2.
bool EffectListClick(MainWindowState& state, DeviceImage& image, int x, int y) {
  state.effectListOpen = false;
  const auto row = EffectListClickRow(x, y);
  if (!row) return false;
  image.LightEffect() = static_cast<std::uint8_t>(*row + 1);
  return true;
}

// The list's place depends on the folds above it, so the layout is computed afresh for each
// pointer position.
void ResponseListHover(const MainWindowState& state, PanelState& panel, int x, int y) {
  panel.hoverResponseRow = ResponseListHoverRow(ComputePanelLayout(state), x, y);
}

bool ResponseListClick(MainWindowState& state, DeviceImage& image, int x, int y) {
  const auto row = ResponseListClickRow(ComputePanelLayout(state), x, y);
  state.responseListOpen = false;
  if (!row) return false;
  // Row 4 stores 5, which PaintResponseTime shows as "10 ms".
  image.ResponseTime() = static_cast<std::uint8_t>(*row + 1);
  return true;
}

}  // namespace velmora::gui
