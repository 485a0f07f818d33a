#pragma once
// The skinned list of the macro manager (its macro and step lists) and of the profile manager:
// the rows and every rule about them, with no toolkit. A front end shows the rows (a list widget
// on Linux, an owner-drawn list box on Windows) and tells the model what the user did; the model
// tells its view what changed and its owner what the user changed.
//
// Rules:
//   - a sorted list places a new text in name order (ASCII letters without case, then by code
//     unit, equal texts after each other); an unsorted one where it is asked to;
//   - the selection is reported to the owner only when the user changed it, never for the
//     program's own Select() or a row moved by an edit;
//   - an in-place edit opens on the selected row; in the step list only delay rows ("120 ms")
//     can be edited, the box shows the number alone and takes digits only, and a kept value is
//     clamped to what a step can hold; elsewhere a kept text that the owner's check accepts
//     replaces the row (a sorted list moves it to its place and selects it there);
//   - the right button never selects; it opens the owner's context menu when it goes down, or
//     when it comes up for a list set so (MenuOn);
//   - what each row shows: a key row of the step list shows its key name with an icon that tells
//     press from release, a delay row its text with the delay icon.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/macro/step_rows.h"
#include "screens/canvas.h"

namespace velmora::screens {

// The edge of the right button that opens a list's context menu.
enum class MenuButtonEdge { Press, Release };

// What a list holds (the numbers are the modes the skins' lists were made with).
enum class ListUse : int { Names = 0, Steps = 1, Profiles = 3 };

// The ground of the macro manager's lists is program bitmap 145 from its point (7, 22); the
// profile list shows its dialog's own picture behind it.
inline constexpr int kListGroundBitmap = 145;
inline constexpr Point kListGroundOrigin{7, 22};
inline constexpr int kPressIcon = 131;    // red arrow down
inline constexpr int kReleaseIcon = 138;  // red arrow up
inline constexpr int kDelayIcon = 137;    // cyan delay symbol
inline constexpr int kIconFromRight = 20;  // an icon's left edge: the row's right edge minus this

struct ListRow {
  std::u16string text;
  std::uintptr_t data = 0;
  std::optional<RowKind> kind;  // step rows only
};

// How a row is drawn: its text, the icon at its right (0 for none) and the text's colours.
struct ListRowLook {
  std::u16string text;
  int icon = 0;
  Colour text_colour;
  std::optional<Colour> shadow;  // drawn first, moved by the list's shadow offset
};

struct ListColours {
  Colour normal{0, 0, 0};
  Colour selected{255, 255, 255};
  bool shadowOn = false;
  int shadowOffset = 3;
  Colour shadow{0, 0, 0};
};

// A list's rows are drawn in a bold face of this cell height, in these colours.
struct ListStyle {
  Face face = Face::Hei;
  int cellHeight = 15;
  ListColours colours;
};

// What shows a list: told of every change, and asked for the text in its edit box.
class SkinnedListView {
 public:
  virtual ~SkinnedListView() = default;
  virtual void RowInserted(int index) = 0;
  virtual void RowRemoved(int index) = 0;
  virtual void RowsCleared() = 0;
  virtual void SelectionChanged() = 0;  // the model's selection is the one to show
  // An edit box over `row` with `text`, all of it selected and focused.
  virtual void OpenEditBox(int row, const std::u16string& text, bool digitsOnly) = 0;
  virtual std::u16string EditBoxText() const = 0;
  virtual void CloseEditBox() = 0;
};

class SkinnedListRows {
 public:
  explicit SkinnedListRows(ListUse use = ListUse::Names) : use_(use) {}

  void SetView(SkinnedListView* view) { view_ = view; }
  ListUse Use() const { return use_; }
  void SetUse(ListUse use) { use_ = use; }
  void SetSorted(bool sorted) { sorted_ = sorted; }
  bool IsSorted() const { return sorted_; }
  // Lists that notify tell their owner about renames (renamed).
  void SetNotify(bool notify) { notify_ = notify; }
  void SetMenuOn(MenuButtonEdge edge) { menuOn_ = edge; }
  MenuButtonEdge MenuOn() const { return menuOn_; }

  // ---- rows
  int Count() const { return static_cast<int>(rows_.size()); }
  // Adds a row (a sorted list places it in order); returns its index.
  int Add(const std::u16string& text, std::uintptr_t data = 0);
  // Inserts a row at index (no sorting; an index past the end appends); returns its index.
  int Insert(int index, const std::u16string& text, std::uintptr_t data = 0);
  // The step list: appends one of the core's step rows. Its kind decides its icon and whether it
  // can be edited, never its text.
  int AddStepRow(const StepRow& row);
  void Remove(int index);
  void Clear();  // every row; an open edit is dropped
  std::u16string Text(int index) const;
  std::uintptr_t Data(int index) const;
  std::optional<RowKind> Kind(int index) const;
  void SetKind(int index, RowKind kind);
  std::vector<std::u16string> Texts() const;

  // ---- selection
  int Selected() const { return selected_; }  // -1 for none
  // The program selects (-1 clears): the owner is not told.
  void Select(int index);
  // The user selected (a click, a key): the owner is told when the selection changed.
  void UserSelected(int index);

  // ---- in-place editing
  // Opens the edit box over the selected row as a double click on it does; false when that row
  // cannot be edited (no selection, or a key row of the step list).
  bool BeginEditSelected();
  bool Editing() const { return editRow_ >= 0; }
  int EditingRow() const { return editRow_; }
  // Closes an open edit; keep = take the box's text by the rules above, else leave the row.
  void EndEdit(bool keep);

  // ---- what a row shows
  ListRowLook Look(int index, bool enabled, const ListColours& colours) const;

  // ---- the owner's notices
  std::function<void()> userSelectionChanged;
  std::function<void()> editBegins;  // just before a box opens
  // The step list: a delay row's edit was kept with this value (ms).
  std::function<void(int row, std::uint32_t delayMs)> delayEdited;
  // Another list: a kept text replaced the row that stood at startIndex and now stands at newIndex.
  std::function<void(int newIndex, const std::u16string& oldText, int startIndex)> renamed;
  // Asked before a kept text replaces a row (not in the step list); false keeps the old text.
  std::function<bool(const std::u16string& oldText, const std::u16string& newText)> textCheck;

 private:
  bool ValidIndex(int index) const { return index >= 0 && index < Count(); }
  bool Editable(int row) const;

  ListUse use_;
  bool sorted_ = false;
  bool notify_ = true;
  MenuButtonEdge menuOn_ = MenuButtonEdge::Press;
  std::vector<ListRow> rows_;
  int selected_ = -1;
  int editRow_ = -1;
  int editStart_ = -1;
  bool ending_ = false;
  SkinnedListView* view_ = nullptr;
};

// The digits at the start of a typed delay as a number; a value too large for 64 bits stays
// the largest.
std::uint64_t ReadTypedDelay(const std::u16string& text);

}  // namespace velmora::screens
