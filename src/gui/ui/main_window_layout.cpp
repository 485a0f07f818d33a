/*
 * Turns the fold flags and a pointer position into button areas and list rows; it keeps no state
 * and changes none. ComputePanelLayout stacks the sections of the settings panel, and both the hit
 * test here and the panel's painting start from its offsets, so pictures and click areas move
 * together. Each drop-down list has two tests: the hover test can give a row number past the
 * list's end, the click test gives only real rows.
 */
#include "gui/ui/main_window_layout.h"

namespace velmora::gui {

namespace {

struct Rect {
  int left, top, right, bottom;
  // All four edges belong to the area, so 936..952 is 17 pixels wide.
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// A folded section's areas must be inactive because later sections move up into their place. With
// lighting folded the macro button lies at y 150..168, and the effect bar at 158..173, tested
// earlier, would take part of its clicks.
enum class When { Always, LightingOpen, WaveDirections, GameModeOpen, ResponseOpen };

struct AreaRow {
  int area;
  Rect rect;
  When when;
};

bool Active(When when, const MainWindowState& s, std::uint8_t lightEffect) {
  switch (when) {
    case When::Always: return true;
    case When::LightingOpen: return !s.lightingFolded;
    case When::WaveDirections: return !s.lightingFolded && lightEffect == kEffectWave;
    case When::GameModeOpen: return !s.gameModeFolded;
    case When::ResponseOpen: return !s.responseFolded;
  }
  return false;
}

}  // namespace

// Each offset builds on the one before, so a fold moves everything below it. All open gives d 200,
// e 358, g 438, k 518; all folded gives 30, 188, 236, 276.
PanelLayout ComputePanelLayout(const MainWindowState& state) {
  PanelLayout l;
  l.d = state.lightingFolded ? 30 : 200;
  l.e = l.d + 158;
  l.g = state.gameModeFolded ? l.e + 48 : l.e + 80;
  l.k = state.responseFolded ? l.g + 40 : l.g + 80;
  return l;
}

int HitTestButton(const MainWindowState& state, std::uint8_t lightEffect, int x, int y) {
  const PanelLayout l = ComputePanelLayout(state);
  const int d = l.d, e = l.e, g = l.g, k = l.k;
  // The order is the order of the test: the first active match wins.
  const AreaRow rows[] = {
      {kAreaHelp, {936, 5, 952, 20}, When::Always},
      {kAreaMinimise, {957, 5, 973, 20}, When::Always},
      {kAreaClose, {978, 5, 994, 20}, When::Always},
      {kAreaLightingHeader, {19, 110, 261, 130}, When::Always},
      {kAreaEffectBar, {28, 158, 248, 173}, When::LightingOpen},
      {kAreaDirectionTop, {29, 197, 64, 212}, When::WaveDirections},
      {kAreaDirectionBottom, {79, 197, 114, 212}, When::WaveDirections},
      {kAreaDirectionRight, {129, 197, 164, 212}, When::WaveDirections},
      {kAreaDirectionLeft, {179, 197, 214, 212}, When::WaveDirections},
      {kAreaMacroManager, {28, d + 120, 250, d + 138}, When::Always},
      {kAreaGameModeOn, {27, e + 33, 37, e + 42}, When::GameModeOpen},
      {kAreaGameModeOff, {78, e + 33, 88, e + 42}, When::GameModeOpen},
      {kAreaGameModeHeader, {19, e, 261, e + 20}, When::Always},
      {kAreaResponseBar, {28, g + 28, 248, g + 44}, When::ResponseOpen},
      {kAreaResponseHeader, {19, g, 261, g + 20}, When::Always},
      {kAreaReportHeader, {19, k, 261, k + 20}, When::Always},
      {kAreaProfileManager, {19, 605, 89, 633}, When::Always},
      {kAreaRestore, {800, 605, 857, 635}, When::Always},
      {kAreaCancel, {861, 605, 918, 635}, When::Always},
      {kAreaSave, {923, 605, 980, 635}, When::Always},
      {kAreaWinLockOn, {144, e + 33, 154, e + 42}, When::GameModeOpen},
      {kAreaWinLockOff, {198, e + 33, 208, e + 42}, When::GameModeOpen},
  };
  for (const AreaRow& row : rows) {
    if (Active(row.when, state, lightEffect) && row.rect.Contains(x, y)) return row.area;
  }
  return kAreaNone;
}

std::optional<std::u16string_view> EffectName(std::uint8_t code) {
  // Codes count from 1 and the table from 0, so code 0 must be refused before the subtraction.
  if (code < 1 || code > kEffectCount) return std::nullopt;
  return kEffectNames[code - 1];
}

std::uint8_t EffectListHoverRow(int x, int y) {
  // The hover band reaches down to y 413 although the list has only six rows.
  if (x < kEffectListLeft || x > kEffectListLeft + kEffectListWidth) return kNoRow;
  // Rows from kEffectCount up can come back from here, so callers compare before they treat the
  // row as lit.
  if (y < kEffectListTop || y > kEffectListTop + 240) return kNoRow;
  return static_cast<std::uint8_t>((y - kEffectListTop) / kListRowHeight);
}

std::optional<int> EffectListClickRow(int x, int y) {
  if (x < kEffectListLeft || x > kEffectListLeft + kEffectListWidth) return std::nullopt;
  // The lower edge is left out; otherwise the division would give kEffectCount there, one row too
  // many.
  if (y < kEffectListTop || y >= kEffectListTop + kEffectCount * kListRowHeight) return std::nullopt;
  return (y - kEffectListTop) / kListRowHeight;
}

// The list opens above its section's header: with g at 438 it starts at y 265.
int ResponseListTop(const PanelLayout& layout) { return layout.g - 173; }

std::uint8_t ResponseListHoverRow(const PanelLayout& layout, int x, int y) {
  const int top = ResponseListTop(layout);
  if (x < kResponseListLeft || x > kResponseListLeft + kResponseListWidth) return kNoRow;
  // The lower edge counts here, and on it the result is kResponseRowCount, which is no row of the
  // list.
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
  // The number is not checked against the rows that exist; HelpRowCommand acts on 0 and 1 only.
  return (y - kHelpTop) / kHelpRowHeight;
}

}  // namespace velmora::gui
