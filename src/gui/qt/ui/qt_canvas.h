#pragma once
// The screens' Canvas on a QPainter: skin pictures from the skin folder (or the program's own
// bitmaps), copied as they are; text in the skin faces with a transparent background.
#include <QColor>
#include <QPainter>
#include <QString>

#include "screens/canvas.h"

namespace velmora::gui {

QColor ToQColor(screens::Colour colour);

class QtCanvas final : public screens::Canvas {
 public:
  // skinFolder: the png/ folder the skin files are named in.
  QtCanvas(QPainter& painter, QString skinFolder) : painter_(painter), skinFolder_(std::move(skinFolder)) {}

  void DrawPicture(const screens::Picture& picture, const screens::Rect& source, screens::Point at) override;
  screens::Size PictureSize(const screens::Picture& picture) override;
  void DrawText(const std::string& text, const screens::Rect& box, const screens::TextStyle& style) override;
  void Fill(const screens::Rect& area, screens::Colour colour) override;

 private:
  QImage Load(const screens::Picture& picture) const;

  QPainter& painter_;
  QString skinFolder_;
};

}  // namespace velmora::gui
