/*
 * Places the settings panel's sections and every button, and turns a pointer position into a
 * button, list row or help row. The fold flags set the section tops, the tops set the rectangles,
 * and the hit test walks a table of areas, passing over those whose section is folded or whose
 * effect has no direction. Nothing is stored between calls, so a changed flag counts from the next
 * call. The button hit test ignores open lists and the help window; the click handler deals with
 * those first.
 */
#include "screens/main_window/main_window_layout.h"

#include "core/model/utf16.h"
#include "screens/text/texts.h"

namespace velmora::screens {

namespace {

// Hidden controls need a condition because they share pixels with shown ones: with lighting
// folded, the macro manager button covers y 150 to 168, over the effect bar's 158 to 173.
enum class When { Always, LightingOpen, WaveDirections, GameModeOpen, ResponseOpen };

// An area can be hit only if it has a row in the table below; a rectangle in ButtonArea alone is
// not enough.
struct AreaRow {
  int area;
  When when;
};

// The order is the order of the hit test: the first active match wins.
constexpr AreaRow kAreaRows[] = {
    {kAreaHelp, When::Always},
    {kAreaMinimise, When::Always},
    {kAreaClose, When::Always},
    {kAreaLightingHeader, When::Always},
    {kAreaEffectBar, When::LightingOpen},
    {kAreaDirectionTop, When::WaveDirections},
    {kAreaDirectionBottom, When::WaveDirections},
    {kAreaDirectionRight, When::WaveDirections},
    {kAreaDirectionLeft, When::WaveDirections},
    {kAreaMacroManager, When::Always},
    {kAreaGameModeOn, When::GameModeOpen},
    {kAreaGameModeOff, When::GameModeOpen},
    {kAreaGameModeHeader, When::Always},
    {kAreaResponseBar, When::ResponseOpen},
    {kAreaResponseHeader, When::Always},
    {kAreaReportHeader, When::Always},
    {kAreaProfileManager, When::Always},
    {kAreaRestore, When::Always},
    {kAreaCancel, When::Always},
    {kAreaSave, When::Always},
    {kAreaWinLockOn, When::GameModeOpen},
    {kAreaWinLockOff, When::GameModeOpen},
};

bool Active(When when, const MainWindowState& s, std::uint8_t lightEffect) {
  switch (when) {
    case When::Always: return true;
    case When::LightingOpen: return !s.lightingFolded;
    case When::WaveDirections: return !s.lightingFolded && EffectHasDirection(lightEffect);
    case When::GameModeOpen: return !s.gameModeFolded;
    case When::ResponseOpen: return !s.responseFolded;
  }
  // Reached only by a value outside the enum; each named condition returns above.
  return false;
}

}  // namespace

// Each top builds on the one before, so the order of the lines matters. All folded gives d 30, e
// 188, g 236, k 276; unfolding lighting alone moves all four down by 170. The report section is
// the last, so its fold flag moves nothing here.
PanelLayout ComputePanelLayout(const MainWindowState& state) {
  PanelLayout l;
  l.d = state.lightingFolded ? 30 : 200;
  l.e = l.d + 158;
  l.g = state.gameModeFolded ? l.e + 48 : l.e + 80;
  l.k = state.responseFolded ? l.g + 40 : l.g + 80;
  return l;
}

AreaBounds ButtonArea(int area, const PanelLayout& l) {
  const int d = l.d, e = l.e, g = l.g, k = l.k;
  switch (area) {
    case kAreaHelp: return {936, 5, 952, 20};
    case kAreaMinimise: return {957, 5, 973, 20};
    case kAreaClose: return {978, 5, 994, 20};
    case kAreaLightingHeader: return {19, 110, 261, 130};
    case kAreaEffectBar: return {28, 158, 248, 173};
    case kAreaDirectionTop: return {29, 197, 64, 212};
    case kAreaDirectionBottom: return {79, 197, 114, 212};
    case kAreaDirectionRight: return {129, 197, 164, 212};
    case kAreaDirectionLeft: return {179, 197, 214, 212};
    case kAreaMacroManager: return {28, d + 120, 250, d + 138};
    case kAreaGameModeOn: return {27, e + 33, 37, e + 42};
    case kAreaGameModeOff: return {78, e + 33, 88, e + 42};
    case kAreaGameModeHeader: return {19, e, 261, e + 20};
    case kAreaResponseBar: return {28, g + 28, 248, g + 44};
    case kAreaResponseHeader: return {19, g, 261, g + 20};
    case kAreaReportHeader: return {19, k, 261, k + 20};
    case kAreaProfileManager: return {19, 605, 89, 633};
    case kAreaRestore: return {800, 605, 857, 635};
    case kAreaCancel: return {861, 605, 918, 635};
    case kAreaSave: return {923, 605, 980, 635};
    case kAreaWinLockOn: return {144, e + 33, 154, e + 42};
    case kAreaWinLockOff: return {198, e + 33, 208, e + 42};
    // The default bounds have right and bottom at -1, left and top at 0, so an unknown area
    // contains no point.
    default: return {};
  }
}

int HitTestButton(const MainWindowState& state, std::uint8_t lightEffect, int x, int y) {
  const PanelLayout layout = ComputePanelLayout(state);
  for (const AreaRow& row : kAreaRows) {
    if (Active(row.when, state, lightEffect) && ButtonArea(row.area, layout).Contains(x, y)) return row.area;
  }
  return kAreaNone;
}

std::optional<std::u16string> EffectName(std::uint8_t code) {
  if (!IsChoosable(Setting::Effect, code)) return std::nullopt;
  // The check above keeps the index inside the table. With a minimum of 1, code 3 reads entry 2,
  // the wave effect.
  return Utf8ToUtf16(Text(kEffectNames[code - SpecOf(Setting::Effect).min]));
}

std::uint8_t EffectListHoverRow(int x, int y) {
  // The hover band reaches down to y 413 although the list has only six rows.
  if (x < kEffectListLeft || x > kEffectListLeft + kEffectListWidth) return kNoRow;
  if (y < kEffectListTop || y > kEffectListTop + 240) return kNoRow;
  // May return 6 to 12 for y from 293 to 413, so callers must compare the row with kEffectCount,
  // not just with kNoRow.
  return static_cast<std::uint8_t>((y - kEffectListTop) / kListRowHeight);
}

std::optional<int> EffectListClickRow(int x, int y) {
  if (x < kEffectListLeft || x > kEffectListLeft + kEffectListWidth) return std::nullopt;
  // Unlike the hover test, the lower edge is excluded: y 292 is row 5, and y 293 selects nothing.
  if (y < kEffectListTop || y >= kEffectListTop + kEffectCount * kListRowHeight) return std::nullopt;
  return (y - kEffectListTop) / kListRowHeight;
}

// Ten rows of 20 pixels end at g + 26, just above the selector bar at g + 28. A new row count or
// height needs a new offset here.
int ResponseListTop(const PanelLayout& layout) { return layout.g - 173; }

std::uint8_t ResponseListHoverRow(const PanelLayout& layout, int x, int y) {
  const int top = ResponseListTop(layout);
  if (x < kResponseListLeft || x > kResponseListLeft + kResponseListWidth) return kNoRow;
  // The lower edge counts as inside, so y = top + 200 yields row 10, one past the last; callers
  // must filter it out.
  if (y < top || y > top + kResponseRowCount * kListRowHeight) return kNoRow;
  return static_cast<std::uint8_t>((y - top) / kListRowHeight);
}

std::optional<int> ResponseListClickRow(const PanelLayout& layout, int x, int y) {
  const int top = ResponseListTop(layout);
  if (x < kResponseListLeft || x > kResponseListLeft + kResponseListWidth) return std::nullopt;
  if (y < top || y >= top + kResponseRowCount * kListRowHeight) return std::nullopt;
  return (y - top) / kListRowHeight;
}

std::optional<int> HelpRowAt(int x, int y) {
  if (x < kHelpLeft || x > kHelpRight || y < kHelpTop || y > kHelpBottom) return std::nullopt;
  // The window is taller than two rows, so the result runs from 0 to 3: y 47 gives 1, y 72 gives
  // 2, y 97 gives 3.
  return (y - kHelpTop) / kHelpRowHeight;
}

}  // namespace velmora::screens
