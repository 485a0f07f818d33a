// The key assignment dialog's function tree: its rows from the catalogue, the row a key's
// function selects, and where a group's glyph sits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoped_language.h"
#include "screens/key_assignment/function_tree_model.h"

namespace velmora::screens {
namespace {

TEST(FunctionTreeModel, GroupsGatherTheirFunctionsBetweenTopLevelFunctionsInCatalogueOrder) {
  const std::vector<FunctionTreeRow> rows = BuildFunctionTree();
  std::vector<std::u16string> tops;
  std::size_t functions = 0;
  for (const FunctionTreeRow& row : rows) {
    tops.push_back(row.text);
    functions += row.children.empty() ? 1 : row.children.size();
  }
  EXPECT_EQ(tops, (std::vector<std::u16string>{u"搜索", u"运行", u"多媒体", u"快捷键", u"Windows", u"我的电脑", u"任务管理器",
                                               u"浏览器-主页", u"关闭窗口"}));
  EXPECT_EQ(functions, 23u);
  EXPECT_EQ(rows[2].children.front().text, u"多媒体播放器");
  EXPECT_EQ(rows[4].children.size(), 2u);
}

TEST(FunctionTreeModel, AKeysFunctionSelectsItsRowNeverAGroupRow) {
  const std::vector<FunctionTreeRow> rows = BuildFunctionTree();
  const struct {
    const char16_t* name;
    std::optional<FunctionTreePlace> place;
  } cases[] = {
      {u"运行", FunctionTreePlace{1, std::nullopt}},
      {u"复制", FunctionTreePlace{3, 2}},  // the shortcut, in the 快捷键 group
      {u"最小化", FunctionTreePlace{4, 1}},
      {u"关闭窗口", FunctionTreePlace{8, std::nullopt}},
      {u"多媒体", std::nullopt},  // a group's name is no function
      {u"", std::nullopt},
      {u"复制 ", std::nullopt},  // exact, code unit by code unit
  };
  for (const auto& c : cases) EXPECT_EQ(FindFunctionRow(rows, c.name), c.place);
}

TEST(FunctionTreeModel, InEnglishRowsShowEnglishNamesAndAKeysFunctionStillSelectsItsRow) {
  ScopedLanguage english("en");
  const std::vector<FunctionTreeRow> rows = BuildFunctionTree();
  std::vector<std::u16string> tops;
  for (const FunctionTreeRow& row : rows) tops.push_back(row.text);
  EXPECT_EQ(tops, (std::vector<std::u16string>{u"Search", u"Run", u"Multimedia", u"Shortcuts", u"Windows", u"My Computer",
                                               u"Task Manager", u"Browser home page", u"Close window"}));
  EXPECT_EQ(rows[3].children[2].text, u"Copy");
  EXPECT_EQ(rows[3].children[2].catalogueName, u"复制");
  EXPECT_EQ(rows[2].catalogueName, u"多媒体");
  const struct {
    const char16_t* name;
    std::optional<FunctionTreePlace> place;
  } cases[] = {
      {u"复制", FunctionTreePlace{3, 2}},
      {u"关闭窗口", FunctionTreePlace{8, std::nullopt}},
      {u"Copy", std::nullopt},  // what a row shows is not what a key's assignment names
      {u"多媒体", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FindFunctionRow(rows, c.name), c.place);
}

TEST(FunctionTreeModel, TheGlyphSitsLeftOfTheShiftedTextAndTheBandNeedsFocusUnlessKept) {
  EXPECT_EQ(FunctionTreeGlyphRect({20, 32, 200, 16}, {9, 9}), (Rect{16, 36, 9, 9}));
  EXPECT_TRUE(FunctionTreeBandShown(true, true, false));
  EXPECT_FALSE(FunctionTreeBandShown(true, false, false));
  EXPECT_TRUE(FunctionTreeBandShown(true, false, true));
  EXPECT_FALSE(FunctionTreeBandShown(false, true, true));
}

TEST(FunctionTreeModel, APressOpensOrClosesAGroupOnItsGlyphOrInItsBranchCellOnly) {
  // A top-level group: its text place from x 20 (one indentation step), the glyph at 16..24.
  const Rect item{20, 32, 200, 16};
  const struct {
    Point at;
    bool toggles;
  } cases[] = {
      {{0, 32}, true},    // the branch cell's first pixel
      {{19, 47}, true},   // its last
      {{24, 40}, true},   // the glyph's right edge, right of the cell
      {{25, 40}, false},  // the text
      {{24, 35}, false},  // above the glyph, beside the cell
      {{10, 48}, false},  // the next row
  };
  for (const auto& c : cases)
    EXPECT_EQ(FunctionTreeToggleHit(item, {9, 9}, c.at), c.toggles) << c.at.x << "," << c.at.y;
}

}  // namespace
}  // namespace velmora::screens
