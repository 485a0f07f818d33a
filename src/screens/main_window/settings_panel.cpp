/*
 * Paints the settings panel and holds the rules for its three sliders and two drop-down lists.
 * PaintSettingsPanel computes the layout from the fold flags and draws the sections from top to
 * bottom, with an open list last. PlacePanelSliders gives the slider places that both the painting
 * and the pointer code use, so a slider is hit where it is drawn. The hover functions only record
 * a row in PanelState, while the click functions close the list and write the chosen value into
 * the device image.
 */
#include "screens/main_window/settings_panel.h"

#include <algorithm>
#include <string>

#include "core/model/utf16.h"
#include "screens/text/texts.h"

namespace velmora::screens {

namespace {

// Both tables are indexed by PanelSlider, so a change in the enum's order needs the same change
// here.
constexpr Setting kSliderSettings[3] = {Setting::Speed, Setting::Brightness, Setting::ReportRate};
// Positions before any configuration is shown: speed at 0, brightness and report rate at 1.
constexpr int kSliderStart[3] = {0, 1, 1};

// Texts are one line with their top-left corner at a point; the box only bounds them.
constexpr int kLabelWidth = 240;
// The labels at the sliders' right end (fast, bright) start here, or further left when they would
// reach past the sliders' right end.
constexpr int kSliderEndLabelX = 230;
// SliderEndLabel keeps its texts left of this edge.
constexpr int kSliderRight = kSliderLeft + 220;  // the end of the sliders' strip
// The game mode header's two labels, Win Lock after the game mode label.
constexpr char kGameModeHeaderGap[] = "      ";

// Measuring and drawing both take their style from here; a width measured with another style would
// put the end labels in the wrong place.
TextStyle LabelStyle(int height) {
  TextStyle style;
  style.face = Face::Hei;
  style.cellHeight = height;
  style.colour = Colour::FromRef(kWhite);
  return style;
}

// Borrows the canvas for one PaintSettingsPanel call, so that the section functions need not pass
// it along with every picture and text.
class PanelPainter {
 public:
  explicit PanelPainter(Canvas& canvas) : canvas_(canvas) {}

  void Image(const char* fileName, int x, int y) { canvas_.DrawWholePicture(Picture::SkinFile(fileName), {x, y}); }
  // White text on the panel.
  void Label(const std::string& text, int x, int y, int height) {
    canvas_.DrawText(text, {x, y, kLabelWidth, height}, LabelStyle(height));
  }
  // The label under a slider's right end.
  void SliderEndLabel(const std::string& text, int y, int height) {
    // The label moves left as soon as its width exceeds kSliderRight - 230. One that is 12 pixels
    // wider than that starts at 218 and still ends at the strip's right end.
    const int width = canvas_.TextWidth(text, LabelStyle(height));
    Label(text, std::min(kSliderEndLabelX, kSliderRight - width), y, height);
  }
  // The fill comes first because the text is drawn over it. Rows of both lists share one width and
  // height, and textX is apart from left so that a list can indent its text.
  void Row(std::u16string_view text, int left, int top, int textX, int height, bool hovered) {
    canvas_.Fill({left, top, kEffectListWidth, kListRowHeight},
                 Colour::FromRef(hovered ? kHoveredRowColor : kRowColor));
    Label(Utf16ToUtf8(text), textX, top, height);
  }
  void Slider(const MainWindowState& state, PanelSlider which, const BitmapSlider& slider) {
    PaintPanelSlider(canvas_, state, which, slider);
  }

 private:
  Canvas& canvas_;
};

void PaintLighting(PanelPainter& p, const MainWindowState& state, const DeviceImage& image,
                   const PanelSliderFaces& sliders) {
  p.Image("itemBK.png", 19, 110);
  // Its fold arrow, as the other sections' headers carry theirs.
  p.Image(state.lightingFolded ? "LEDEffect_arrow_close.png" : "LEDEffect_arrow_open.png", kLightingArrowX,
          kLightingArrowY);
  p.Label(Text("main.panel.lighting"), 30, 112, 15);
  // A folded section ends after its header; the other foldable sections do the same.
  if (state.lightingFolded) return;
  p.Image("LEDEffect_open.png", 19, 130);
  p.Label(Text("main.panel.effect"), 28, 137, 15);
  p.Image("灯光选项条.png", 28, 158);

  const std::uint8_t effect = image.LightEffect();
  // Effects without a speed get neither the slider nor its labels, matching PlacePanelSliders,
  // which does not offer the slider to the pointer either.
  if (EffectHasSpeed(effect)) {
    // Under an open effect list the speed slider is hidden, but its face stays painted.
    p.Slider(state, PanelSlider::Speed, sliders.speed);
    if (!state.effectListOpen) {
      p.Label(Text("main.panel.speed"), 28, 265, 13);
      p.Label(Text("main.panel.slow"), 30, 295, 13);
      p.SliderEndLabel(Text("main.panel.fast"), 295, 13);
    }
  }

  p.Label(Text("main.panel.brightness"), 28, 217, 13);
  p.Label(Text("main.panel.dim"), 30, 247, 13);
  p.SliderEndLabel(Text("main.panel.bright"), 247, 13);
  if (!state.effectListOpen) p.Slider(state, PanelSlider::Brightness, sliders.brightness);

  // All four arrows are drawn in their plain face first and the chosen one is then painted over at
  // the same place. A direction code outside the four leaves them all plain.
  if (EffectHasDirection(effect)) {
    p.Label(Text("main.panel.direction"), 29, 177, 15);
    p.Image("Direction-T-Disable.png", 29, 197);
    p.Image("Direction-B-Disable.png", 79, 197);
    p.Image("Direction-R-Disable.png", 129, 197);
    p.Image("Direction-L-Disable.png", 179, 197);
    switch (static_cast<LightDirectionCode>(image.LightDirection())) {
      case LightDirectionCode::Left: p.Image("Direction-L-Enable.png", 179, 197); break;
      case LightDirectionCode::Right: p.Image("Direction-R-Enable.png", 129, 197); break;
      case LightDirectionCode::Top: p.Image("Direction-T-Enable.png", 29, 197); break;
      case LightDirectionCode::Bottom: p.Image("Direction-B-Enable.png", 79, 197); break;
      default: break;
    }
  }
  // Inside the selector bar, clear of its border.
  if (const auto name = EffectName(effect)) p.Label(Utf16ToUtf8(*name), kEffectNameX, kEffectNameY, 14);
}

// Here l.d is added to fixed positions, while e, g and k are used as the tops of their sections. A
// d of 50 puts the strip at 160, its button at 170 and the label at 172.
void PaintMacroStrip(PanelPainter& p, const PanelLayout& l) {
  p.Image("MacroManagementBK.png", 19, l.d + 110);
  p.Image("宏管理器按钮-3.png", 28, l.d + 120);
  p.Label(Text("main.panel.macro_manager"), 29, l.d + 122, 15);
}

// One on/off pair: "Enable.png" marks the chosen place, "Disable.png" the other.
void PaintChoicePair(PanelPainter& p, bool on, int onX, int offX, int y) {
  // With the game mode off, the call for it paints "Disable.png" at 27 and "Enable.png" at 78: the
  // mark shows which place is chosen, not that the setting is on.
  p.Image(on ? "Enable.png" : "Disable.png", onX, y);
  p.Image(on ? "Disable.png" : "Enable.png", offX, y);
}

void PaintGameMode(PanelPainter& p, const MainWindowState& state, const DeviceImage& image, int e) {
  p.Image(state.gameModeFolded ? "gamemode_Close.png" : "gamemode_open.png", 19, e);
  // One line: the Win Lock label follows the game mode label by the width of the gap to the pixel,
  // where a text of its own would start on a whole pixel.
  p.Label(Text("main.panel.game_mode") + kGameModeHeaderGap + Text("main.panel.win_lock"), 28, e + 3, 15);
  if (state.gameModeFolded) return;
  const std::string& on = Text("main.panel.on");
  const std::string& off = Text("main.panel.off");
  // Any value but 0 counts as on, here and for the Win Lock pair.
  PaintChoicePair(p, image.GameMode() != 0, 27, 78, e + 33);
  p.Label(on, 43, e + 31, 13);
  p.Label(off, 94, e + 31, 13);
  PaintChoicePair(p, image.WinLock() != 0, 144, 198, e + 33);
  p.Label(on, 161, e + 31, 13);
  p.Label(off, 213, e + 31, 13);
}

// The bar shows the stored value in milliseconds: a stored 4 reads "8 ms".
void PaintResponseTime(PanelPainter& p, const MainWindowState& state, const DeviceImage& image, int g) {
  p.Image(state.responseFolded ? "responsetime_close.png" : "responsetime_open.png", 19, g);
  p.Label(Text("main.panel.response_time"), 30, g + 2, 15);
  if (state.responseFolded) return;
  p.Image("灯光选项条.png", 28, g + 28);
  // A value the keyboard reported outside 1..10 is shown as its doubled number all the same.
  p.Label(std::to_string(ResponseTimeMilliseconds(image.ResponseTime())) + " ms", 100, g + 28, 15);
}

void PaintReportRate(PanelPainter& p, const MainWindowState& state, const PanelSliderFaces& sliders, int k) {
  p.Image(state.reportFolded ? "reportrate_Close.png" : "reportrate_Open.png", 19, k);
  p.Label(Text("main.panel.report_rate"), 30, k + 2, 15);
  if (!state.reportFolded) p.Slider(state, PanelSlider::ReportRate, sliders.reportRate);
}

void PaintEffectList(PanelPainter& p, const PanelState& panel) {
  for (int i = 0; i < kEffectCount; ++i) {
    const int y = kEffectListTop + kListRowHeight * i;
    // Each row below kEffectCount must have a choice, since the result is used without a check. An
    // effect without a name gives a blank row. A hover row at or past the count equals no i, so
    // nothing is lit.
    p.Row(EffectName(*ChoiceAtRow(Setting::Effect, i)).value_or(u""), kEffectListLeft, y, kEffectListLeft, 15,
          i == panel.hoverEffectRow);
  }
}

// The texts come from kResponseTimeTexts but a click takes its value from ChoiceAtRow, so the two
// must keep the same order. The list's top follows the layout, unlike the effect list's fixed one.
void PaintResponseList(PanelPainter& p, const PanelState& panel, const PanelLayout& l) {
  const int top = ResponseListTop(l);
  for (int i = 0; i < kResponseRowCount; ++i) {
    const int y = top + kListRowHeight * i;
    p.Row(kResponseTimeTexts[i], kResponseListLeft, y, kResponseListLeft + 70, 16, i == panel.hoverResponseRow);
  }
}

}  // namespace

Setting PanelSliderSetting(PanelSlider slider) { return kSliderSettings[static_cast<int>(slider)]; }
// The limits come from the setting's own spec, so a slider cannot offer a range that differs from
// it.
int PanelSliderMinimum(PanelSlider slider) { return SpecOf(PanelSliderSetting(slider)).min; }
int PanelSliderMaximum(PanelSlider slider) { return SpecOf(PanelSliderSetting(slider)).max; }
int PanelSliderStart(PanelSlider slider) { return kSliderStart[static_cast<int>(slider)]; }

// Every slider gets a place, hidden or not, because PaintPanelSlider asks for the place alone.
// Only the report-rate slider moves with the folds; the other two have fixed tops.
PanelSliderPlaces PlacePanelSliders(const MainWindowState& state, std::uint8_t lightEffect) {
  PanelSliderPlaces places;
  const PanelLayout l = ComputePanelLayout(state);
  places.at[static_cast<int>(PanelSlider::Speed)] = {kSliderLeft, kSpeedSliderTop};
  places.at[static_cast<int>(PanelSlider::Brightness)] = {kSliderLeft, kBrightnessSliderTop};
  places.at[static_cast<int>(PanelSlider::ReportRate)] = {kSliderLeft, l.k + kReportSliderBelowHeader};
  // Either open list hides both lighting sliders.
  const bool lighting = !state.lightingFolded && !state.effectListOpen && !state.responseListOpen;
  // With the lighting section unfolded, no list open and an effect without speed, brightness is
  // shown and speed is not.
  places.shown[static_cast<int>(PanelSlider::Speed)] = lighting && EffectHasSpeed(lightEffect);
  places.shown[static_cast<int>(PanelSlider::Brightness)] = lighting;
  // The report-rate slider depends on its own section's fold alone, not on the lists.
  places.shown[static_cast<int>(PanelSlider::ReportRate)] = !state.reportFolded;
  return places;
}

// ReportRate leaves the switch for the last return, so that every path returns a slider.
const BitmapSlider& PanelSliderFaces::Of(PanelSlider slider) const {
  switch (slider) {
    case PanelSlider::Speed: return speed;
    case PanelSlider::Brightness: return brightness;
    case PanelSlider::ReportRate: break;
  }
  return reportRate;
}

std::uint8_t PanelSliderValue(const DeviceImage& image, PanelSlider slider) {
  return SettingValue(image, PanelSliderSetting(slider));
}

// The value must not be negative: the cast would turn -1 into the largest unsigned number. Callers
// pass the value of a slider whose range was set from the setting's spec.
void StorePanelSliderValue(DeviceImage& image, PanelSlider slider, int value) {
  SetSetting(image, PanelSliderSetting(slider), static_cast<unsigned>(value));
}

void PaintPanelSlider(Canvas& canvas, const MainWindowState& state, PanelSlider which, const BitmapSlider& slider) {
  // The report-rate thumb sits two pixels further right at its first position.
  const int nudge = which == PanelSlider::ReportRate && slider.value() == 0 ? 2 : 0;
  // The effect passed is 0 because it only decides which sliders are shown, and just the place is
  // used here.
  slider.Paint(canvas, PlacePanelSliders(state, 0).At(which), 0, nudge);
}

void PaintSettingsPanel(Canvas& canvas, const MainWindowState& state, const DeviceImage& image,
                        const PanelState& panel, const PanelSliderFaces& sliders) {
  // One layout serves the whole picture, so the sections and the response list agree on their
  // places.
  const PanelLayout l = ComputePanelLayout(state);
  PanelPainter p(canvas);
  PaintLighting(p, state, image, sliders);
  PaintMacroStrip(p, l);
  PaintGameMode(p, state, image, l.e);
  PaintResponseTime(p, state, image, l.g);
  PaintReportRate(p, state, sliders, l.k);
  // Lists come after all sections, since later drawing covers earlier drawing and a list lies over
  // what is below it.
  if (state.effectListOpen) PaintEffectList(p, panel);
  if (state.responseListOpen) PaintResponseList(p, panel, l);
}

void EffectListHover(PanelState& panel, int x, int y) { panel.hoverEffectRow = EffectListHoverRow(x, y); }

// Closes the list even when the click misses its rows. The result is true only when a row was hit
// and SetSetting reported true; a miss leaves the image untouched.
bool EffectListClick(MainWindowState& state, DeviceImage& image, int x, int y) {
  state.effectListOpen = false;
  const auto row = EffectListClickRow(x, y);
  const auto effect = row ? ChoiceAtRow(Setting::Effect, *row) : std::nullopt;
  return effect && SetSetting(image, Setting::Effect, *effect);
}

// The layout is computed anew on each move because the list's place depends on which sections are
// folded.
void ResponseListHover(const MainWindowState& state, PanelState& panel, int x, int y) {
  panel.hoverResponseRow = ResponseListHoverRow(ComputePanelLayout(state), x, y);
}

bool ResponseListClick(MainWindowState& state, DeviceImage& image, int x, int y) {
  // The row is looked up before the flag is cleared, so the layout comes from the same state the
  // open list was painted with.
  const auto row = ResponseListClickRow(ComputePanelLayout(state), x, y);
  state.responseListOpen = false;
  const auto value = row ? ChoiceAtRow(Setting::ResponseTime, *row) : std::nullopt;
  // The test for a value comes first, so an empty choice is never read.
  return value && SetSetting(image, Setting::ResponseTime, *value);
}

}  // namespace velmora::screens
