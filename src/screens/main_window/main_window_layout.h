#pragma once
// Geometry of the main window's own controls: the settings panel's stacked sections, the hit
// areas of every button and panel control, and the two drop-down lists. Plain data and pure
// functions of the window's fold/open flags, so the painter and the mouse handlers agree on
// every rectangle. All coordinates are client pixels; every rectangle includes all four edges.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/settings.h"
#include "screens/text/text_keys.h"

namespace velmora::screens {

// The window's own UI state that the painting and the hit tests read.
struct MainWindowState {
  bool helpOpen = false;          // the help window (top right) is shown
  bool effectListOpen = false;    // the lighting effect drop-down list is open
  bool responseListOpen = false;  // the key response time drop-down list is open
  bool lightingFolded = true;
  bool gameModeFolded = true;
  bool responseFolded = true;
  bool reportFolded = true;
  bool mouseDown = false;         // the left button went down in the window, not yet seen released
};

// Tops of the settings panel's sections, recomputed from the folded flags before every paint and
// every hit test.
struct PanelLayout {
  int d = 0;  // 30 with the lighting section folded, 200 unfolded
  int e = 0;  // top of the game-mode header
  int g = 0;  // top of the response-time header
  int k = 0;  // top of the report-rate header
};
PanelLayout ComputePanelLayout(const MainWindowState& state);

// Hit area numbers, dispatched on by the action table of the main window.
enum HitArea : int {
  kAreaNone = -1,
  kAreaHelp = 0,
  kAreaMinimise = 1,
  kAreaClose = 2,
  kAreaEffectBar = 3,
  kAreaDirectionTop = 4,
  kAreaDirectionBottom = 5,
  kAreaDirectionRight = 6,
  kAreaDirectionLeft = 7,
  kAreaMacroManager = 9,
  kAreaGameModeOn = 10,
  kAreaGameModeOff = 11,
  kAreaResponseBar = 12,
  kAreaProfileManager = 14,
  kAreaRestore = 15,
  kAreaCancel = 16,
  kAreaSave = 17,
  kAreaLightingHeader = 18,
  kAreaGameModeHeader = 19,
  kAreaResponseHeader = 20,
  kAreaReportHeader = 21,
  kAreaWinLockOn = 31,
  kAreaWinLockOff = 32,
};

// An area's rectangle with all four edges inside (the skin generator sizes the pictures under
// the areas from them). Areas below the sections move with the layout.
struct AreaBounds {
  int left = 0, top = 0, right = -1, bottom = -1;
  constexpr bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  constexpr int Width() const { return right - left + 1; }
  constexpr int Height() const { return bottom - top + 1; }
};
AreaBounds ButtonArea(int area, const PanelLayout& layout);

// The first active area (in the fixed table order) whose rectangle holds (x, y), or kAreaNone.
// lightEffect decides whether the direction choices are active (only for the wave effect).
int HitTestButton(const MainWindowState& state, std::uint8_t lightEffect, int x, int y);

// Lighting effects in list order: row i has effect code i + 1 (kEffectCount from the core's table).
inline constexpr std::array<TextKey, kEffectCount> kEffectNames = {
    "main.effect.steady", "main.effect.breathing", "main.effect.wave",
    "main.effect.reactive", "main.effect.marquee", "main.effect.ripple"};
// The name shown in the selector bar and the effect list, in the program's language; nothing for
// a code outside 1..6.
std::optional<std::u16string> EffectName(std::uint8_t code);

// Key response times in list order: row i sets the value i + 1 (2 (i + 1) milliseconds).
inline constexpr int kResponseRowCount = ChoiceCount(Setting::ResponseTime);
inline constexpr std::array<std::u16string_view, kResponseRowCount> kResponseTimeTexts = {
    u"2ms", u"4ms", u"6ms", u"8ms", u"10ms", u"12ms", u"14ms", u"16ms", u"18ms", u"20ms"};

inline constexpr std::uint8_t kNoRow = 0xFF;
inline constexpr int kListRowHeight = 20;

// The effect list: six rows of 220 x 20 below the selector bar.
inline constexpr int kEffectListLeft = 28;
inline constexpr int kEffectListTop = 173;
inline constexpr int kEffectListWidth = 220;
// The row the pointer is over while the list is open. The hover band is taller than the six
// rows; rows past the last one highlight nothing.
std::uint8_t EffectListHoverRow(int x, int y);
// The row a release selects, or nothing when it falls outside the six rows.
std::optional<int> EffectListClickRow(int x, int y);

// The response-time list: ten rows of 220 x 20 opening upwards from just above its selector bar.
inline constexpr int kResponseListLeft = 27;
inline constexpr int kResponseListWidth = 220;
int ResponseListTop(const PanelLayout& layout);  // g - 173
std::uint8_t ResponseListHoverRow(const PanelLayout& layout, int x, int y);
std::optional<int> ResponseListClickRow(const PanelLayout& layout, int x, int y);

// The help window's rows: 0 home page, 1 update program; nothing outside the window.
inline constexpr int kHelpLeft = 830;
inline constexpr int kHelpTop = 22;
inline constexpr int kHelpRight = 996;
inline constexpr int kHelpBottom = 99;
inline constexpr int kHelpRowHeight = 25;
std::optional<int> HelpRowAt(int x, int y);

// Where the sliders sit. The lighting sliders never move; the report-rate slider follows the
// report-rate header.
inline constexpr int kSliderSpeedId = 1007;
inline constexpr int kSliderReportRateId = 1010;
inline constexpr int kSliderBrightnessId = 1017;
inline constexpr int kSliderLeft = 28;
inline constexpr int kSpeedSliderTop = 278;
inline constexpr int kBrightnessSliderTop = 230;
inline constexpr int kReportSliderStartTop = 530;
inline constexpr int kReportSliderBelowHeader = 23;
inline constexpr int kSliderStartWidth = 30;
inline constexpr int kSliderStartHeight = 10;

// The window's size: that of main.png, which it keeps when the skin is missing.
inline constexpr int kMainWindowWidth = 1000;
inline constexpr int kMainWindowHeight = 645;

}  // namespace velmora::screens
