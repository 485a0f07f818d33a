/*
 * Paints the dialog's content from a KeyAssignmentLook and updates that look as the pointer moves.
 * Painting goes from back to front: areas, page content, disable box, buttons, and the button
 * texts last. MovePointer uses the hit tests of the layout, so what lights up is what a click
 * would reach, and it reports whether anything visible may have changed. The look is the only
 * state shared between the two halves, and painting leaves it unchanged.
 */
#include "screens/key_assignment/key_assignment_picture.h"

#include "core/model/utf16.h"
#include "screens/label_place.h"
#include "screens/text/texts.h"

namespace velmora::screens {

namespace {

constexpr Colour kWhite{255, 255, 255};
// For the tabs of the pages not shown and for the two captions of the keys page.
constexpr Colour kDimText{0xC0, 0xC0, 0xC0};
constexpr int kTextHeight = 14;

Picture Skin(const std::u16string_view name) { return Picture::SkinFile(kKeyAssignmentSkinFolder + Utf16ToUtf8(name)); }

TextStyle Style(Colour colour) {
  TextStyle style;
  style.face = Face::Arial;
  style.cellHeight = kTextHeight;
  style.colour = colour;
  return style;
}

void Label(Canvas& canvas, const std::string& text, int x, int y, Colour colour = kWhite) {
  canvas.DrawText(text, {x, y, 0, 0}, Style(colour));
}

// The program's own label on a tab or a button starts where its skin was drawn for it; a
// translation, of another length, is centred on its area (from its left edge when wider).
void AreaLabel(Canvas& canvas, TextKey key, int area, int x, int y, Colour colour = kWhite) {
  const std::string& text = screens::Text(key);
  // The comparison is by text, not by language: a translation that happens to equal the reference
  // wording keeps the fixed x.
  if (text != TextIn(kReferenceLanguage, key)) {
    const HotRect& rect = kKeyMapHotAreas[area].rect;
    x = CentredLabelLeft(rect.left, rect.right, canvas.TextWidth(text, Style(colour)));
  }
  Label(canvas, text, x, y, colour);
}

struct ButtonLabel {
  int area;
  TextKey text;
  int x;
};
// Each x fits the reference wording only; AreaLabel replaces it for any other text.
constexpr ButtonLabel kButtonLabels[] = {
    {kKeyMapDefault, "key_assignment.default", 158},
    {kKeyMapCancel, "key_assignment.cancel", 218},
    {kKeyMapSave, "key_assignment.save", 270},
};

// Not used for the disable box, whose face follows its checked state instead of the pointer.
void DrawArea(Canvas& canvas, const KeyAssignmentLook& look, int area) {
  const KeyMapHotArea& hot = kKeyMapHotAreas[area];
  canvas.DrawWholePicture(Skin(look.hover[area] ? hot.hoverPicture : hot.normalPicture), {hot.rect.left, hot.rect.top});
}

void DrawAdvancedPage(Canvas& canvas, const KeyAssignmentLook& look, const std::u16string& chosenPath) {
  canvas.DrawWholePicture(Skin(u"宏-底.png"), {15, 66});
  for (int row = 0; row < kAdvancedRowCount; ++row) {
    const int y0 = AdvancedRowTop(row);
    // Either state ticks the row: BrowseRow ticks rows 0 and 1 before a file has been chosen,
    // while chosenRow marks the row whose path will be saved.
    const bool ticked = look.tickedRow == row || look.chosenRow == row;
    canvas.DrawWholePicture(Skin(ticked ? u"enable.png" : u"disable.png"), {15, y0 + 4});
    Label(canvas, screens::Text(kAdvancedRowLabels[row]), 30, y0 + 1);
    canvas.DrawWholePicture(Skin(u"高级功能.png"), {83, y0});
    canvas.DrawWholePicture(Skin(look.hotBrowseRow == row ? u"浏览02.png" : u"浏览.png"), {256, y0});
  }
  // One path is kept for all four rows, so only the chosen row can show one.
  if (look.chosenRow) {
    Label(canvas, Utf16ToUtf8(ShortenedPathForDisplay(chosenPath)), 85, AdvancedRowTop(*look.chosenRow) + 1);
  }
}

void DrawPage(Canvas& canvas, const KeyAssignmentLook& look, const std::u16string& chosenPath) {
  for (int page = 0; page < kPageCount; ++page) {
    const TabLabel& tab = kTabLabels[page];
    AreaLabel(canvas, tab.text, kKeyMapTab0 + page, tab.x, 39, page == look.page ? kWhite : kDimText);
  }
  // look.page is used as an index here and must stay within 0 to 3.
  canvas.DrawWholePicture(Skin(u"cursor.png"), {kTabLabels[look.page].markerX, 30});
  // The macro and function pages add nothing here, since their list and tree are controls of the
  // front end.
  if (look.page == kPageKeys) {
    Label(canvas, screens::Text("key_assignment.single_key"), 20, 69, kDimText);
    Label(canvas, screens::Text("key_assignment.combination"), 20, 119, kDimText);
  } else if (look.page == kPageAdvanced) {
    DrawAdvancedPage(canvas, look, chosenPath);
  }
}

}  // namespace

void PaintKeyAssignmentDialog(Canvas& canvas, const KeyAssignmentLook& look, const std::string& keyName,
                              const std::u16string& chosenPath) {
  Label(canvas, screens::Text("key_assignment.current_key", {{"key", keyName}}), 2, 2);
  // The strip is the last of these areas and covers the top of the tab pictures. All of them come
  // before DrawPage, or the tab pictures would hide their labels at y = 39.
  for (int area = kKeyMapClose; area <= kKeyMapTabStrip; ++area) DrawArea(canvas, look, area);
  DrawPage(canvas, look, chosenPath);

  const HotRect& box = kKeyMapHotAreas[kKeyMapDisableBox].rect;
  canvas.DrawWholePicture(Skin(look.disableBox ? u"Enable.png" : u"Disable.png"), {box.left, box.top});
  Label(canvas, screens::Text("key_assignment.disable"), 34, 249);
  for (int area = kKeyMapDefault; area <= kKeyMapSave; ++area) DrawArea(canvas, look, area);
  for (const ButtonLabel& button : kButtonLabels) AreaLabel(canvas, button.text, button.area, button.x, 250);
}

bool MovePointer(KeyAssignmentLook& look, Point at) {
  const int area = HitTestKeyMapArea(at.x, at.y);
  bool repaint = false;
  // Moving within one area changes nothing. Outside all areas the block runs on every move, so a
  // face that is still lit gets cleared even when lastHover is already none.
  if (area != look.lastHover || area == kKeyMapNoArea) {
    if (area == kKeyMapNoArea) {
      for (int other = 0; other < kKeyMapAreaCount; ++other) {
        if (other != kKeyMapDisableBox && look.hover[other]) {
          look.hover[other] = 0;
          repaint = true;
        }
      }
    }
    if (area != look.lastHover) {
      // Leaving one area for another: the one left shows its normal face.
      if (look.lastHover != kKeyMapNoArea && look.lastHover != kKeyMapDisableBox && look.hover[look.lastHover]) {
        look.hover[look.lastHover] = 0;
      }
      repaint = true;
    }
    look.lastHover = area;
    // From save (9) to cancel (8), for example, hover[9] falls to 0, hover[8] becomes 1 and
    // lastHover is 8. The disable box is remembered in lastHover but never lit.
    if (area != kKeyMapNoArea && area != kKeyMapDisableBox) look.hover[area] = 1;
  }
  if (look.page == kPageAdvanced) {
    const auto hit = HitTestAdvanced(at.x, at.y);
    const std::optional<int> browse =
        hit && hit->part == AdvancedPart::Browse ? std::optional<int>(hit->row) : std::nullopt;
    // Compared as optionals, so entering a button, leaving it and crossing to another row's button
    // each ask for one repaint, and moves inside a button for none.
    if (browse != look.hotBrowseRow) {
      look.hotBrowseRow = browse;
      repaint = true;
    }
  }
  return repaint;
}

bool IsBackground(const KeyAssignmentLook& look, Point at) {
  // The row parts count only on the advanced page; on the other pages the same points are
  // background and start a drag.
  return HitTestKeyMapArea(at.x, at.y) == kKeyMapNoArea && !(look.page == kPageAdvanced && HitTestAdvanced(at.x, at.y));
}

}  // namespace velmora::screens
