// The main window: its ground picture, the title buttons, the help window, the logo, the bottom
// bar's buttons and hint, and the profile button.
#include "canvas.h"
#include "pictures.h"
#include "screens/main_window/main_window_layout.h"
#include "skin_language.h"

namespace skingen {
namespace {

namespace layout = velmora::screens;

constexpr int kMainWidth = layout::kMainWindowWidth;
constexpr int kMainHeight = layout::kMainWindowHeight;
constexpr int kBottomBarTop = 598;
constexpr int kTitleHeight = 26;

QImage Ground(SkinLanguage& language) {
  QImage image = NewImage(kMainWidth, kMainHeight, colour::kWindow);
  QPainter p(&image);
  Prepare(p);
  // Title band with the accent under it.
  p.fillRect(QRect(0, 0, kMainWidth, kTitleHeight), colour::kTitle);
  p.fillRect(QRect(0, kTitleHeight, kMainWidth, 1), colour::kAccentDark);
  language.Text(p, QRect(12, 4, 400, 18), Qt::AlignLeft | Qt::AlignVCenter, "skin.main.title", colour::kTextDim,
                Font(12));
  // The settings column.
  Panel(p, QRectF(12, 102, 256, 494), colour::kColumn, colour::kColumn, QColor(0x30, 0x30, 0x30), 4);
  // The keyboard stage: a heading, a frame around the picture and a glow line under it.
  language.Text(p, QRect(300, 112, 400, 22), Qt::AlignLeft | Qt::AlignVCenter, "skin.main.keys_heading",
                colour::kText, Font(16, true));
  language.Text(p, QRect(300, 134, 632, 18), Qt::AlignLeft | Qt::AlignVCenter, "skin.main.keys_hint",
                colour::kTextDim, Font(12));
  Panel(p, QRectF(292, 154, 648, 252), QColor(0x1C, 0x1C, 0x1C), QColor(0x14, 0x14, 0x14),
        QColor(0x2A, 0x2A, 0x2A), 8);
  QLinearGradient glow(QPointF(300, 0), QPointF(932, 0));
  glow.setColorAt(0, QColor(0, 0, 0, 0));
  glow.setColorAt(0.5, colour::kAccent);
  glow.setColorAt(1, QColor(0, 0, 0, 0));
  p.fillRect(QRectF(300, 404, 632, 2), glow);
  // The legend of the key highlights.
  p.fillRect(QRect(300, 424, 12, 12), colour::kAccent);
  // Each label ends before the next square.
  language.Text(p, QRect(318, 421, 116, 18), Qt::AlignLeft | Qt::AlignVCenter, "skin.main.modified_keys",
                colour::kTextDim, Font(12));
  p.fillRect(QRect(440, 424, 12, 12), QColor(0x2E, 0x2E, 0x2E));
  language.Text(p, QRect(458, 421, 200, 18), Qt::AlignLeft | Qt::AlignVCenter, "skin.main.default_keys",
                colour::kTextDim, Font(12));
  // The bottom bar.
  p.fillRect(QRect(0, kBottomBarTop, kMainWidth, kMainHeight - kBottomBarTop), colour::kTitle);
  p.fillRect(QRect(0, kBottomBarTop, kMainWidth, 1), colour::kLine);
  // The window's edge.
  p.setPen(QPen(QColor(0x34, 0x34, 0x34), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, kMainWidth - 1, kMainHeight - 1));
  return image;
}

enum class TitleGlyph { Help, Minimise, Close };

// 17 x 16: each title button covers its hit area, edges inclusive.
QImage TitleButton(TitleGlyph glyph) {
  const layout::AreaBounds area = layout::ButtonArea(layout::kAreaHelp, {});
  const int width = area.Width(), height = area.Height();
  QImage image = NewImage(width, height, colour::kTitle);
  QPainter p(&image);
  Prepare(p);
  Panel(p, QRectF(0, 0, width, height), QColor(0x26, 0x26, 0x26), QColor(0x1C, 0x1C, 0x1C), QColor(0x33, 0x33, 0x33), 3);
  p.setPen(QPen(glyph == TitleGlyph::Close ? colour::kAccentLight : colour::kText, 1.5, Qt::SolidLine, Qt::RoundCap));
  switch (glyph) {
    case TitleGlyph::Help:
      Text(p, QRect(0, 0, width, height), Qt::AlignCenter, QStringLiteral("?"), colour::kText, Font(11, true));
      break;
    case TitleGlyph::Minimise:
      p.drawLine(QPointF(5, 10.5), QPointF(12, 10.5));
      break;
    case TitleGlyph::Close:
      p.drawLine(QPointF(5.5, 4.5), QPointF(11.5, 10.5));
      p.drawLine(QPointF(11.5, 4.5), QPointF(5.5, 10.5));
      break;
  }
  return image;
}

// 167 x 78 at (830, 22): three rows of 25 pixels (830..996, 22..99); the window writes its texts
// in black at x + 20 of each row, so the ground is light.
QImage HelpWindow() {
  const int width = layout::kHelpRight - layout::kHelpLeft + 1;
  const int height = layout::kHelpBottom - layout::kHelpTop + 1;
  const int row = layout::kHelpRowHeight;
  QImage image = NewImage(width, height, QColor(0xEC, 0xEC, 0xEC));
  QPainter p(&image);
  Prepare(p);
  p.fillRect(QRect(0, 0, width, 2), colour::kAccent);
  for (int r = 1; r < 3; ++r) p.fillRect(QRect(6, r * row + 1, width - 12, 1), QColor(0xC8, 0xC8, 0xC8));
  // Row markers: home page, driver update, version.
  for (int r = 0; r < 3; ++r) {
    const QRectF dot(6, r * row + 9, 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(r == 2 ? QColor(0x80, 0x80, 0x80) : colour::kAccent);
    p.drawEllipse(dot);
  }
  p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));
  return image;
}

// 242 x 64 at (19, 32), above the settings column.
QImage Logo() {
  QImage image = NewImage(242, 64, colour::kWindow);
  QPainter p(&image);
  Prepare(p);
  // A keycap mark.
  Panel(p, QRectF(2, 10, 42, 42), colour::kAccent, colour::kAccentDark, colour::kAccentLight, 7);
  Text(p, QRect(2, 10, 42, 40), Qt::AlignCenter, QStringLiteral("V"), Qt::white, Font(28, true));
  Text(p, QRect(54, 8, 190, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VELMORA"), colour::kText,
       Font(24, true));
  Text(p, QRect(55, 36, 190, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("108-KEY GAMING KEYBOARD"),
       colour::kAccentLight, Font(10));
  return image;
}

// 57 x 30: the bottom bar's buttons (800, 605)-(857, 635); the window writes their labels.
QImage BarButton(const QColor& base) {
  QImage image = NewImage(57, 30, colour::kTitle);
  QPainter p(&image);
  Prepare(p);
  ButtonFace(p, QRect(0, 0, 57, 30), base, false);
  return image;
}

// 690 x 20 at (96, 610): the hint of the bottom bar, between the profile and the restore buttons.
QImage Hint(SkinLanguage& language) {
  QImage image = NewImage(690, 20, colour::kTitle);
  QPainter p(&image);
  Prepare(p);
  language.Text(p, QRect(4, 0, 686, 20), Qt::AlignLeft | Qt::AlignVCenter, "skin.main.bottom_hint", colour::kTextDim,
                Font(12));
  return image;
}

// 74 x 32 at (17, 603): the profile manager button (hit area (19, 605)-(89, 633)), label included.
QImage ProfileButton(SkinLanguage& language) {
  QImage image = NewImage(74, 32, colour::kTitle);
  QPainter p(&image);
  Prepare(p);
  ButtonFace(p, QRect(1, 1, 72, 30), colour::kButton, false);
  // Three stacked sheets.
  p.setPen(QPen(colour::kAccentLight, 1));
  for (int i = 0; i < 3; ++i) {
    p.setBrush(i == 2 ? colour::kAccent : QColor(0x2A, 0x2A, 0x2A));
    p.drawRoundedRect(QRectF(8 + i * 2.5, 8 + i * 2.5, 11, 11), 2, 2);
  }
  // Centred between the sheets and the face's right edge, a pixel clear of either.
  language.Text(p, QRect(29, 1, 42, 30), Qt::AlignCenter, "skin.main.profiles_button", colour::kText, Font(13));
  return image;
}

}  // namespace

void DrawMainWindow(Writer& program) {
  const QString png = QStringLiteral("png");
  program.Picture(png, "button-help-normal.png", TitleButton(TitleGlyph::Help));
  program.Picture(png, "button-min-normal.png", TitleButton(TitleGlyph::Minimise));
  program.Picture(png, "button-close-normal.png", TitleButton(TitleGlyph::Close));
  program.Picture(png, "HelpWindow.png", HelpWindow());
  program.Picture(png, "logo.png", Logo());
  program.Picture(png, "button-cancel-normal.png", BarButton(colour::kButton));
  program.Picture(png, "button-save-normal.png", BarButton(colour::kAccent));
}

void DrawMainWindowTexts(Writer& program, SkinLanguage& language) {
  program.Picture(language.Folder(), "main.png", Ground(language));
  program.Picture(language.Folder(), "text.png", Hint(language));
  program.Picture(language.Folder(), "Config.png", ProfileButton(language));
}

}  // namespace skingen
