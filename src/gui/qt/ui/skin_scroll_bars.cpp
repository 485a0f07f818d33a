/*
 * Builds one style sheet from the skin palette and sets it on both scroll bars of a scroll area.
 */
#include "gui/qt/ui/skin_scroll_bars.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QScrollBar>

#include "screens/skin_palette.h"

namespace velmora::gui {

namespace {

// Style sheets take colours as "#rrggbb" text: red 255, green 128, blue 0 gives "#ff8000".
QString Hex(screens::Colour colour) { return QColor(colour.red, colour.green, colour.blue).name(); }

// Set on the scroll bars themselves, so that the lists keep their own drawing and sizes.
QString ScrollBarStyle() {
  // The arguments fill the placeholders in order: groove, handle, handle under the pointer. The
  // 20px minimum keeps the handle large enough to grab in a long list.
  return QStringLiteral(
             "QScrollBar { background: %1; border: none; margin: 0; }"
             "QScrollBar::handle { background: %2; border: none; }"
             "QScrollBar::handle:vertical { min-height: 20px; }"
             "QScrollBar::handle:horizontal { min-width: 20px; }"
             "QScrollBar::handle:hover { background: %3; }"
             "QScrollBar::add-line, QScrollBar::sub-line { border: none; background: none; width: 0; height: 0; }"
             "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
      .arg(Hex(screens::palette::kField), Hex(screens::palette::kButton), Hex(screens::palette::kButtonHot));
}

}  // namespace

void SkinScrollBars(QAbstractScrollArea* area) {
  // A null area is accepted and ignored.
  if (!area) return;
  const QString style = ScrollBarStyle();
  area->verticalScrollBar()->setStyleSheet(style);
  area->horizontalScrollBar()->setStyleSheet(style);
}

}  // namespace velmora::gui
