// The settings column of the main window: section headers and bodies, the selector bar, the
// direction choices, the on/off marks, the macro manager strip and the slider thumb. Every
// section is 242 pixels wide at x 19; the sliders (220 x 17 at x 28) lie on section bodies, whose
// ground is the ground of the slider tracks.
#include "canvas.h"
#include "pictures.h"
#include "screens/bitmap_slider.h"
#include "screens/main_window/main_window_layout.h"

namespace skingen {
namespace {

namespace layout = velmora::screens;

constexpr int kSectionWidth = 242;  // x 19..260: the headers' hit areas reach x 261
constexpr int kHeaderHeight = 20;

QImage HeaderPicture(Chevron chevron) {
  QImage image = NewImage(kSectionWidth, kHeaderHeight, colour::kColumn);
  QPainter p(&image);
  Prepare(p);
  Header(p, QRect(0, 0, kSectionWidth, kHeaderHeight), chevron);
  return image;
}

// The lighting header has one picture for both states; its fold arrow is a piece cut from a
// folding header of the same look, drawn over the header's right end.
inline constexpr QRect kFoldArrowPiece(220, 1, 20, 18);  // at (239, 111) in the window

QImage FoldArrow(Chevron chevron) { return HeaderPicture(chevron).copy(kFoldArrowPiece); }

void Body(QPainter& p, const QRect& box) {
  p.fillRect(box, colour::kPanel);
  p.fillRect(QRect(box.left(), box.top(), 1, box.height()), colour::kLine);
  p.fillRect(QRect(box.right(), box.top(), 1, box.height()), colour::kLine);
  p.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), colour::kLine);
}

void Separator(QPainter& p, int y) { p.fillRect(QRect(8, y, kSectionWidth - 16, 1), QColor(0x33, 0x33, 0x33)); }

// A header with its unfolded body below, height in all.
QImage OpenSection(int height) {
  QImage image = NewImage(kSectionWidth, height, colour::kColumn);
  QPainter p(&image);
  Prepare(p);
  Header(p, QRect(0, 0, kSectionWidth, kHeaderHeight), Chevron::Open);
  Body(p, QRect(0, kHeaderHeight, kSectionWidth, height - kHeaderHeight));
  return image;
}

// 242 x 180 at (19, 130): the lighting body between its header (ends at 130) and the macro
// manager strip (starts at 310 when unfolded).
QImage LightingBody() {
  QImage image = NewImage(kSectionWidth, 180, colour::kPanel);
  QPainter p(&image);
  Body(p, QRect(0, 0, kSectionWidth, 180));
  Separator(p, 45);   // under the selector bar
  Separator(p, 85);   // above the brightness
  Separator(p, 132);  // above the speed
  return image;
}

// 220 x 16: the selector bar at (28, 158) and (28, g + 28); hit areas 28..248.
QImage SelectorBar() {
  const int width = layout::kEffectListWidth;
  QImage image = NewImage(width, 16, colour::kPanel);
  QPainter p(&image);
  Prepare(p);
  Panel(p, QRectF(0, 0, width, 16), colour::kField, QColor(0x1C, 0x1C, 0x1C), QColor(0x4A, 0x4A, 0x4A), 2);
  p.fillRect(QRect(199, 2, 1, 12), QColor(0x4A, 0x4A, 0x4A));
  ArrowHead(p, QRectF(204, 4, 10, 8), Arrow::Down, colour::kAccent);
  return image;
}

// 36 x 16: the direction choices at (29, 197), (79, 197), (129, 197), (179, 197).
QImage Direction(Arrow arrow, bool chosen) {
  const layout::AreaBounds area = layout::ButtonArea(layout::kAreaDirectionTop, {});
  const QRect face(0, 0, area.Width(), area.Height());
  QImage image = NewImage(face.width(), face.height(), colour::kPanel);
  QPainter p(&image);
  Prepare(p);
  ButtonFace(p, face, chosen ? colour::kAccent : QColor(0x30, 0x30, 0x30), false);
  ArrowHead(p, QRectF(13, 3, 10, 10), arrow, chosen ? Qt::white : colour::kTextDim);
  return image;
}

// 11 x 10: the on/off marks at (27, e + 33) and their neighbours (hit areas 11 x 10).
QImage Mark(bool chosen) {
  const layout::AreaBounds area = layout::ButtonArea(layout::kAreaGameModeOn, {});
  QImage image = NewImage(area.Width(), area.Height(), colour::kPanel);
  QPainter p(&image);
  Prepare(p);
  p.setPen(QPen(chosen ? colour::kAccentLight : QColor(0x80, 0x80, 0x80), 1));
  p.setBrush(colour::kField);
  p.drawEllipse(QRectF(0.5, 0.5, 10, 9));
  if (chosen) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour::kAccent);
    p.drawEllipse(QRectF(2.5, 2.5, 6, 5));
  }
  return image;
}

// 242 x 48 at (19, d + 110): the strip that holds the macro manager button.
QImage MacroStrip() {
  QImage image = NewImage(kSectionWidth, 48, colour::kColumn);
  QPainter p(&image);
  Prepare(p);
  Panel(p, QRectF(0, 2, kSectionWidth, 42), colour::kPanel, colour::kPanel, colour::kLine);
  return image;
}

// 222 x 19 at (28, d + 120): the macro manager button (hit area 28..250 x d + 120..d + 138); the
// window writes "宏管理器" at its left.
QImage MacroButton() {
  QImage image = NewImage(222, 19, colour::kPanel);
  QPainter p(&image);
  Prepare(p);
  ButtonFace(p, QRect(0, 0, 222, 19), QColor(0x34, 0x34, 0x34), false);
  ArrowHead(p, QRectF(205, 5, 8, 9), Arrow::Right, colour::kAccentLight);
  return image;
}

// 242 x 76 at (19, e): game mode unfolded (e..e + 80 in the layout); the marks sit at e + 33.
QImage GameModeOpen() {
  QImage image = OpenSection(76);
  QPainter p(&image);
  p.fillRect(QRect(116, 26, 1, 44), QColor(0x33, 0x33, 0x33));
  return image;
}

// 242 x 62 at (19, k): report rate unfolded; the slider lies at k + 23 (x 28), and the rates are
// written under its four stops (painted thumb centres at x 35, 100, 165, 230).
QImage ReportRateOpen() {
  QImage image = OpenSection(62);
  QPainter p(&image);
  Prepare(p);
  const char* rates[] = {"125Hz", "250Hz", "500Hz", "1000Hz"};
  for (int i = 0; i < 4; ++i) {
    const int centre = 28 + 65 * i + 7 - 19;
    // Centred under its stop, the outer two kept inside the section.
    QRect box(centre - 24, 42, 48, 14);
    if (box.left() < 4) box.moveLeft(4);
    if (box.right() > kSectionWidth - 5) box.moveRight(kSectionWidth - 5);
    Text(p, box, Qt::AlignCenter, QString::fromLatin1(rates[i]), colour::kTextDim, Font(10));
  }
  return image;
}

// 15 x 14: the slider thumb, drawn at (left + x, top + y + 1) over the 17 pixel high track.
QImage Thumb() {
  QImage image = NewImage(layout::BitmapSlider::kThumbWidth, layout::BitmapSlider::kThumbHeight, colour::kPanel);
  QPainter p(&image);
  Prepare(p);
  QRadialGradient knob(QPointF(6, 5), 8);
  knob.setColorAt(0, colour::kAccentLight);
  knob.setColorAt(1, colour::kAccentDark);
  p.setPen(QPen(QColor(0x60, 0x0C, 0x08), 1));
  p.setBrush(knob);
  p.drawEllipse(QRectF(1, 0.5, 13, 13));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 140));
  p.drawEllipse(QRectF(5, 3, 4, 3));
  return image;
}

}  // namespace

void DrawSettingsPanel(Writer& program) {
  const QString png = QStringLiteral("png");
  program.Picture(png, "itemBK.png", HeaderPicture(Chevron::None));
  program.Picture(png, "LEDEffect_open.png", LightingBody());
  program.Picture(png, "LEDEffect_arrow_close.png", FoldArrow(Chevron::Closed));
  program.Picture(png, "LEDEffect_arrow_open.png", FoldArrow(Chevron::Open));
  program.Picture(png, QStringLiteral("灯光选项条.png"), SelectorBar());
  program.Picture(png, "Direction-T-Disable.png", Direction(Arrow::Up, false));
  program.Picture(png, "Direction-B-Disable.png", Direction(Arrow::Down, false));
  program.Picture(png, "Direction-R-Disable.png", Direction(Arrow::Right, false));
  program.Picture(png, "Direction-L-Disable.png", Direction(Arrow::Left, false));
  program.Picture(png, "Direction-T-Enable.png", Direction(Arrow::Up, true));
  program.Picture(png, "Direction-B-Enable.png", Direction(Arrow::Down, true));
  program.Picture(png, "Direction-R-Enable.png", Direction(Arrow::Right, true));
  program.Picture(png, "Direction-L-Enable.png", Direction(Arrow::Left, true));
  program.Picture(png, "MacroManagementBK.png", MacroStrip());
  program.Picture(png, QStringLiteral("宏管理器按钮-3.png"), MacroButton());
  program.Picture(png, "gamemode_Close.png", HeaderPicture(Chevron::Closed));
  program.Picture(png, "gamemode_open.png", GameModeOpen());
  program.Picture(png, "responsetime_close.png", HeaderPicture(Chevron::Closed));
  program.Picture(png, "responsetime_open.png", OpenSection(76));
  program.Picture(png, "reportrate_Close.png", HeaderPicture(Chevron::Closed));
  program.Picture(png, "reportrate_Open.png", ReportRateOpen());
  program.Picture(png, "Enable.png", Mark(true));
  program.Picture(png, "Disable.png", Mark(false));
  program.Picture(png, "Thumb.png", Thumb());
}

}  // namespace skingen
