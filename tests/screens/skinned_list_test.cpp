// The skinned list's rows without a toolkit: where rows go, which selections its owner hears of,
// the in-place edit's rules and what each row shows. The view records what it was told and holds
// the text typed into its edit box.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screens/skinned_list.h"

namespace velmora::screens {
namespace {

using Texts = std::vector<std::u16string>;

struct RecordingView final : SkinnedListView {
  std::vector<std::string> told;
  std::optional<int> boxRow;
  std::u16string boxText;
  bool digitsOnly = false;

  void RowInserted(int index) override { told.push_back("inserted " + std::to_string(index)); }
  void RowRemoved(int index) override { told.push_back("removed " + std::to_string(index)); }
  void RowsCleared() override { told.push_back("cleared"); }
  void SelectionChanged() override { told.push_back("selection"); }
  void OpenEditBox(int row, const std::u16string& text, bool digits) override {
    told.push_back("box " + std::to_string(row));
    boxRow = row;
    boxText = text;
    digitsOnly = digits;
  }
  std::u16string EditBoxText() const override { return boxText; }
  void CloseEditBox() override {
    told.push_back("box closed");
    boxRow.reset();
  }
};

// A list with its view and every notice to its owner counted.
class SkinnedListTest : public ::testing::Test {
 protected:
  void Use(ListUse use, bool sorted) {
    rows.SetUse(use);
    rows.SetSorted(sorted);
  }
  void SetUp() override {
    rows.SetView(&view);
    rows.userSelectionChanged = [this] { ++userSelections; };
    rows.editBegins = [this] { ++editBegins; };
    rows.delayEdited = [this](int row, std::uint32_t delay) { delays.push_back({row, delay}); };
    rows.renamed = [this](int newIndex, const std::u16string& oldText, int startIndex) {
      renames.push_back({newIndex, oldText, startIndex});
    };
  }
  // The step list of a key press, a delay and a key release.
  void StepRowsOf(std::initializer_list<StepRow> steps) {
    Use(ListUse::Steps, false);
    for (const StepRow& row : steps) rows.AddStepRow(row);
  }
  // The user selects `row`, double-clicks it and types `typed` over the box, then Enter or Escape.
  void Edit(int row, const std::u16string& typed, bool keep = true) {
    rows.UserSelected(row);
    ASSERT_TRUE(rows.BeginEditSelected());
    view.boxText = typed;
    rows.EndEdit(keep);
  }

  struct Rename {
    int newIndex;
    std::u16string oldText;
    int startIndex;
    bool operator==(const Rename&) const = default;
  };
  struct Delay {
    int row;
    std::uint32_t ms;
    bool operator==(const Delay&) const = default;
  };

  SkinnedListRows rows;
  RecordingView view;
  int userSelections = 0, editBegins = 0;
  std::vector<Delay> delays;
  std::vector<Rename> renames;
};

// ---- rows and selection -----------------------------------------------------------------------

TEST_F(SkinnedListTest, SortedListPlacesNamesInOrderUnsortedKeepsTheGivenPlace) {
  Use(ListUse::Names, true);
  for (const char16_t* name : {u"宏指令_003", u"beta", u"Alpha", u"宏指令_001", u"alpha"}) rows.Add(name);
  // ASCII letters without regard to case (equal names in the order added), then code units.
  EXPECT_EQ(rows.Texts(), (Texts{u"Alpha", u"alpha", u"beta", u"宏指令_001", u"宏指令_003"}));

  SkinnedListRows plain;
  plain.Add(u"b");
  plain.Add(u"a");
  EXPECT_EQ(plain.Insert(1, u"c", 42), 1);
  EXPECT_EQ(plain.Insert(99, u"d"), 3);
  EXPECT_EQ(plain.Insert(-1, u"e"), 4);
  EXPECT_EQ(plain.Text(1), u"c");
  EXPECT_EQ(plain.Data(1), std::uintptr_t{42});
  EXPECT_EQ(plain.Text(3), u"d");
  EXPECT_EQ(plain.Texts(), (Texts{u"b", u"c", u"a", u"d", u"e"}));
  // Out of range reads nothing.
  EXPECT_EQ(plain.Text(5), u"");
  EXPECT_EQ(plain.Data(-1), std::uintptr_t{0});
}

TEST_F(SkinnedListTest, TheViewIsToldOfEachRowWhereItWent) {
  Use(ListUse::Names, true);
  rows.Add(u"b");
  rows.Add(u"a");
  rows.Add(u"c");
  rows.Remove(1);
  rows.Remove(7);
  rows.Clear();
  EXPECT_EQ(view.told, (std::vector<std::string>{"inserted 0", "inserted 0", "inserted 2", "removed 1", "cleared"}));
  EXPECT_EQ(rows.Count(), 0);
}

TEST_F(SkinnedListTest, OnlyTheUserChangingTheSelectionIsReported) {
  for (const char16_t* name : {u"one", u"two", u"three"}) rows.Add(name);

  rows.Select(1);
  EXPECT_EQ(rows.Selected(), 1);
  EXPECT_EQ(userSelections, 0);

  rows.UserSelected(2);
  EXPECT_EQ(rows.Selected(), 2);
  EXPECT_EQ(userSelections, 1);
  rows.UserSelected(2);  // the same row again: no change
  EXPECT_EQ(userSelections, 1);
  rows.UserSelected(1);
  EXPECT_EQ(rows.Selected(), 1);
  EXPECT_EQ(userSelections, 2);

  rows.Select(-1);
  EXPECT_EQ(rows.Selected(), -1);
  rows.Select(9);
  EXPECT_EQ(rows.Selected(), -1);
  EXPECT_EQ(userSelections, 2);

  // Rows put in or taken out before the selected one move it along, silently.
  rows.Select(1);
  rows.Insert(0, u"zero");
  EXPECT_EQ(rows.Selected(), 2);
  EXPECT_EQ(rows.Text(2), u"two");
  rows.Remove(0);
  EXPECT_EQ(rows.Selected(), 1);
  rows.Remove(1);
  EXPECT_EQ(rows.Selected(), -1);
  EXPECT_EQ(userSelections, 2);
}

// ---- in-place edits ---------------------------------------------------------------------------

TEST_F(SkinnedListTest, OnlyADelayRowOfTheStepListOpensAnEdit) {
  StepRowsOf({{RowKind::Press, 0, u"A  dn"}, {RowKind::Delay, 2, u"2000 ms"}, {RowKind::Release, 2, u"A  up"}});
  rows.Add(u"Note");  // a row of no step kind
  EXPECT_FALSE(rows.BeginEditSelected());  // nothing selected
  for (const int row : {0, 2, 3}) {
    rows.Select(row);
    EXPECT_FALSE(rows.BeginEditSelected()) << row;
  }
  EXPECT_EQ(editBegins, 0);
  EXPECT_FALSE(view.boxRow);

  rows.Select(1);
  ASSERT_TRUE(rows.BeginEditSelected());
  EXPECT_EQ(editBegins, 1);
  EXPECT_EQ(view.boxRow, 1);
  EXPECT_EQ(view.boxText, u"2000");  // the number alone
  EXPECT_TRUE(view.digitsOnly);
  EXPECT_TRUE(rows.Editing());
  EXPECT_EQ(rows.EditingRow(), 1);

  // In another list any row opens, with its whole text and any character.
  SkinnedListRows names;
  RecordingView namesView;
  names.SetView(&namesView);
  names.Add(u"2000 ms");
  names.Select(0);
  ASSERT_TRUE(names.BeginEditSelected());
  EXPECT_EQ(namesView.boxText, u"2000 ms");
  EXPECT_FALSE(namesView.digitsOnly);
}

TEST_F(SkinnedListTest, AKeptDelayIsClampedAndTheRowKeepsItsKind) {
  StepRowsOf({{RowKind::Press, 0, u"A  dn"}, {RowKind::Delay, 2, u"2000 ms"}, {RowKind::Press, 2, u"B  dn"}});
  const struct {
    std::u16string typed;
    std::uint32_t stored;
    std::u16string row;
  } cases[] = {
      {u"300", 300, u"300 ms"},
      {u"0", 2, u"2 ms"},
      {u"", 2, u"2 ms"},
      {u"1", 2, u"2 ms"},
      {u"60000", 60000, u"60000 ms"},
      {u"70000", 60000, u"60000 ms"},
      {u"99999999999999999999999", 60000, u"60000 ms"},  // past 64 bits: still the largest
      {u"12ab", 12, u"12 ms"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
    delays.clear();
    Edit(1, c.typed);
    EXPECT_EQ(delays, (std::vector<Delay>{{1, c.stored}}));
    EXPECT_EQ(rows.Text(1), c.row);
    EXPECT_EQ(rows.Kind(1), std::optional<RowKind>(RowKind::Delay));
    EXPECT_EQ(rows.Selected(), 1);
    EXPECT_EQ(rows.Count(), 3);
    EXPECT_FALSE(rows.Editing());
    EXPECT_FALSE(view.boxRow);
  }
  EXPECT_EQ(ReadTypedDelay(u"18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(ReadTypedDelay(u"18446744073709551616"), UINT64_MAX);
}

TEST_F(SkinnedListTest, EscapeLeavesTheRowAsItWas) {
  StepRowsOf({{RowKind::Press, 0, u"A  dn"}, {RowKind::Delay, 2, u"2000 ms"}, {RowKind::Press, 2, u"B  dn"}});
  Edit(1, u"5", false);
  EXPECT_EQ(rows.Text(1), u"2000 ms");
  EXPECT_TRUE(delays.empty());
  EXPECT_FALSE(view.boxRow);

  SkinnedListRows names;
  RecordingView namesView;
  names.SetView(&namesView);
  names.SetSorted(true);
  bool checked = false, renamed = false;
  names.textCheck = [&](const std::u16string&, const std::u16string&) { return checked = true; };
  names.renamed = [&](int, const std::u16string&, int) { renamed = true; };
  names.Add(u"a");
  names.Add(u"b");
  names.Select(0);
  ASSERT_TRUE(names.BeginEditSelected());
  namesView.boxText = u"z";
  names.EndEdit(false);
  EXPECT_EQ(names.Texts(), (Texts{u"a", u"b"}));
  EXPECT_FALSE(checked);
  EXPECT_FALSE(renamed);
  EXPECT_FALSE(namesView.boxRow);
}

TEST_F(SkinnedListTest, AKeptRenameMovesTheRowInASortedListAndSelectsIt) {
  const struct {
    const char* what;
    bool sorted;
    Texts rows;
    int selected;
  } cases[] = {
      {"sorted", true, {u"b", u"c", u"d"}, 2},
      {"unsorted", false, {u"d", u"b", u"c"}, 0},
  };
  std::vector<std::pair<std::u16string, std::u16string>> checked;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rows.Clear();
    renames.clear();
    checked.clear();
    userSelections = 0;
    Use(ListUse::Names, c.sorted);
    rows.textCheck = [&](const std::u16string& oldText, const std::u16string& newText) {
      checked.push_back({oldText, newText});
      return true;
    };
    rows.Add(u"a", 7);
    rows.Add(u"b");
    rows.Add(u"c");
    rows.UserSelected(0);
    userSelections = 0;
    ASSERT_TRUE(rows.BeginEditSelected());
    view.boxText = u"d";
    rows.EndEdit(true);
    EXPECT_EQ(rows.Texts(), c.rows);
    EXPECT_EQ(rows.Selected(), c.selected);
    EXPECT_EQ(rows.Data(c.selected), std::uintptr_t{7});  // the row's data goes with it
    EXPECT_EQ(checked, (std::vector<std::pair<std::u16string, std::u16string>>{{u"a", u"d"}}));
    EXPECT_EQ(renames, (std::vector<Rename>{{c.selected, u"a", 0}}));
    EXPECT_EQ(userSelections, 0);  // a row moved by an edit is not the user's selection
  }

  // The same text again changes nothing; a list that does not notify tells no rename.
  renames.clear();
  Edit(0, u"d");
  EXPECT_TRUE(renames.empty());
  rows.SetNotify(false);
  Edit(2, u"e");
  EXPECT_EQ(rows.Text(2), u"e");
  EXPECT_TRUE(renames.empty());
}

TEST_F(SkinnedListTest, TheTextCheckRefusingKeepsTheOldText) {
  Use(ListUse::Names, true);
  rows.textCheck = [](const std::u16string&, const std::u16string& newText) { return !newText.empty(); };
  rows.Add(u"a");
  rows.Add(u"b");
  Edit(1, u"");
  EXPECT_EQ(rows.Texts(), (Texts{u"a", u"b"}));
  EXPECT_EQ(rows.Selected(), 1);
  EXPECT_TRUE(renames.empty());
  EXPECT_FALSE(view.boxRow);
}

TEST_F(SkinnedListTest, AnEditBelongsToItsRow) {
  Use(ListUse::Names, false);
  rows.textCheck = [](const std::u16string&, const std::u16string&) { return true; };
  for (const char16_t* name : {u"a", u"b", u"c"}) rows.Add(name);

  // A row put in above the open edit moves the edit with its row.
  rows.UserSelected(1);
  ASSERT_TRUE(rows.BeginEditSelected());
  rows.Insert(0, u"top");
  EXPECT_EQ(rows.EditingRow(), 2);
  view.boxText = u"B";
  rows.EndEdit(true);
  EXPECT_EQ(rows.Texts(), (Texts{u"top", u"a", u"B", u"c"}));
  EXPECT_EQ(renames, (std::vector<Rename>{{2, u"b", 1}}));  // where the edit began

  // Its row taken away ends the edit unkept; so does clearing the list.
  renames.clear();
  rows.UserSelected(3);
  ASSERT_TRUE(rows.BeginEditSelected());
  view.boxText = u"gone";
  rows.Remove(3);
  EXPECT_FALSE(rows.Editing());
  EXPECT_FALSE(view.boxRow);
  rows.UserSelected(0);
  ASSERT_TRUE(rows.BeginEditSelected());
  rows.Clear();
  EXPECT_FALSE(rows.Editing());
  EXPECT_FALSE(view.boxRow);
  EXPECT_TRUE(renames.empty());

  // A second double-click keeps the first edit before it opens the next.
  for (const char16_t* name : {u"a", u"b"}) rows.Add(name);
  rows.UserSelected(0);
  ASSERT_TRUE(rows.BeginEditSelected());
  view.boxText = u"A";
  rows.UserSelected(1);
  ASSERT_TRUE(rows.BeginEditSelected());
  EXPECT_EQ(rows.Text(0), u"A");
  EXPECT_TRUE(view.boxRow);
}

// The open edit is kept first and moves its row (a sorted list): the new box opens over the row
// the user chose, which stays selected.
TEST_F(SkinnedListTest, ANewEditOpensOverTheRowTheUserChoseAfterTheOpenEditMovedItsRow) {
  Use(ListUse::Names, true);
  for (const char16_t* name : {u"a", u"b", u"c"}) rows.Add(name);
  rows.UserSelected(0);
  ASSERT_TRUE(rows.BeginEditSelected());
  view.boxText = u"z";  // "a" becomes "z" and moves to the end once kept
  rows.UserSelected(1);  // "b"
  ASSERT_TRUE(rows.BeginEditSelected());
  EXPECT_EQ(rows.Texts(), (Texts{u"b", u"c", u"z"}));
  EXPECT_EQ(view.boxText, u"b");
  EXPECT_EQ(rows.EditingRow(), 0);
  EXPECT_EQ(rows.Selected(), rows.EditingRow());
}

TEST_F(SkinnedListTest, AnOwnerThatRefillsTheListWhileToldKeepsItsRows) {
  StepRowsOf({{RowKind::Press, 0, u"A  dn"}, {RowKind::Delay, 2, u"2000 ms"}, {RowKind::Press, 2, u"B  dn"}});
  rows.delayEdited = [this](int, std::uint32_t) {
    rows.Clear();
    rows.AddStepRow({RowKind::Press, 0, u"A  dn"});
    rows.AddStepRow({RowKind::Delay, 2, u"50 ms"});
    rows.AddStepRow({RowKind::Press, 2, u"B  dn"});
  };
  Edit(1, u"300");
  EXPECT_EQ(rows.Texts(), (Texts{u"A  dn", u"50 ms", u"B  dn"}));

  // An owner that takes the selected row away as the edit begins: no box opens.
  rows.Remove(2);
  rows.editBegins = [this] { rows.Remove(1); };
  rows.Select(1);
  EXPECT_FALSE(rows.BeginEditSelected());
  EXPECT_FALSE(rows.Editing());
  EXPECT_FALSE(view.boxRow);
}

// ---- what a row shows -------------------------------------------------------------------------

TEST_F(SkinnedListTest, EachStepRowShowsItsIconAndNoPressOrReleaseWord) {
  // The kind comes with the row, never from its text: "Mouse Wheel Up" holds "up" in its name.
  StepRowsOf({{RowKind::Press, 0, u"Mouse Wheel Up dn"},
              {RowKind::Delay, 4, u"2000 ms"},
              {RowKind::Release, 4, u"A  up"},
              {RowKind::Press, 6, u"LShift  dn"}});
  rows.Add(u"Note");
  const ListColours colours;
  const struct {
    int row;
    std::u16string text;
    int icon;
  } cases[] = {
      {0, u"Mouse Wheel Up ", kPressIcon}, {1, u"2000 ms", kDelayIcon}, {2, u"A  ", kReleaseIcon},
      {3, u"LShift  ", kPressIcon},        {4, u"Note", 0},
  };
  for (const auto& c : cases) {
    const ListRowLook look = rows.Look(c.row, true, colours);
    EXPECT_EQ(look.text, c.text) << c.row;
    EXPECT_EQ(look.icon, c.icon) << c.row;
  }
  EXPECT_EQ(kPressIcon, 131);
  EXPECT_EQ(kReleaseIcon, 138);
  EXPECT_EQ(kDelayIcon, 137);

  // Another list shows its texts whole and no icons.
  SkinnedListRows names(ListUse::Names);
  names.Add(u"A  up");
  const ListRowLook name = names.Look(0, true, colours);
  EXPECT_EQ(name.text, u"A  up");
  EXPECT_EQ(name.icon, 0);
}

TEST_F(SkinnedListTest, TextColoursForNormalSelectedAndDisabledRows) {
  const Colour normal{255, 0, 0}, selected{0, 255, 255}, shadow{0, 255, 0};
  const Colour black{0, 0, 0}, white{255, 255, 255};
  ListColours withShadow{normal, selected, true, 2, shadow};
  ListColours withoutShadow{normal, selected, false, 2, shadow};
  Use(ListUse::Profiles, false);
  rows.Add(u"one");
  rows.Add(u"two");
  rows.Select(1);
  const struct {
    const char* what;
    int row;
    bool enabled;
    const ListColours& colours;
    Colour text;
    std::optional<Colour> shadow;
  } cases[] = {
      {"normal", 0, true, withShadow, normal, shadow},
      {"selected", 1, true, withShadow, selected, shadow},
      {"disabled", 0, false, withShadow, black, white},
      {"disabled and selected", 1, false, withShadow, black, white},
      {"no shadow", 0, true, withoutShadow, normal, std::nullopt},
      {"disabled, no shadow", 0, false, withoutShadow, black, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ListRowLook look = rows.Look(c.row, c.enabled, c.colours);
    EXPECT_EQ(look.text_colour, c.text);
    EXPECT_EQ(look.shadow, c.shadow);
  }
}

}  // namespace
}  // namespace velmora::screens
