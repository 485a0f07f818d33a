#pragma once
// The screens' Canvas on a QPainter: skin pictures from the skin folder (or the program's own
// bitmaps), copied as they are; text in the skin faces with a transparent background.
#include <functional>

#include <QColor>
#include <QPainter>
#include <QString>

#include "screens/canvas.h"

namespace velmora::gui {

class SkinPresenter;

QColor ToQColor(screens::Colour colour);

class QtCanvas final : public screens::Canvas {
 public:
  // skinFolder: the png/ folder the skin files are named in.
  QtCanvas(QPainter& painter, QString skinFolder) : painter_(painter), skinFolder_(std::move(skinFolder)) {}

  void DrawPicture(const screens::Picture& picture, const screens::Rect& source, screens::Point at) override;
  screens::Size PictureSize(const screens::Picture& picture) override;
  void DrawText(const std::string& text, const screens::Rect& box, const screens::TextStyle& style) override;
  void Fill(const screens::Rect& area, screens::Colour colour) override;
  int TextWidth(const std::string& text, const screens::TextStyle& style) override;

 private:
  QImage Load(const screens::Picture& picture) const;

  QPainter& painter_;
  QString skinFolder_;
};

// One frame of a screen's window: its background picture (a skin file named in UTF-8, relative
// to skinFolder), then what `paint` draws over it, handed to the presenter.
void ComposeScreen(SkinPresenter& presenter, const QString& skinFolder, const char* background,
                   const std::function<void(screens::Canvas&)>& paint);

}  // namespace velmora::gui
