// The skinned dialogs: key assignment (png/Custom/), macro manager (png/MacroManagement/),
// profile manager (png/Config/), and the splash picture.
#include "canvas.h"
#include "pictures.h"
#include "skin_language.h"

namespace skingen {
namespace {

// A dialog ground: title band with the accent under it, border.
QImage DialogGround(int width, int height, int titleHeight) {
  QImage image = NewImage(width, height, QColor(0x23, 0x23, 0x23));
  QPainter p(&image);
  Prepare(p);
  p.fillRect(QRect(0, 0, width, titleHeight), colour::kTitle);
  p.fillRect(QRect(0, titleHeight, width, 1), colour::kAccentDark);
  p.setPen(QPen(QColor(0x3A, 0x3A, 0x3A), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));
  return image;
}

QImage CloseButton(int size, bool hot, const QColor& ground) {
  QImage image = NewImage(size, size, ground);
  QPainter p(&image);
  Prepare(p);
  Panel(p, QRectF(0, 0, size, size), hot ? colour::kAccent : QColor(0x2A, 0x2A, 0x2A),
        hot ? colour::kAccentDark : QColor(0x1E, 0x1E, 0x1E), hot ? colour::kAccentLight : QColor(0x3A, 0x3A, 0x3A),
        3);
  p.setPen(QPen(hot ? Qt::white : colour::kAccentLight, 1.5, Qt::SolidLine, Qt::RoundCap));
  const qreal a = size * 0.32, b = size * 0.68;
  p.drawLine(QPointF(a, a), QPointF(b, b));
  p.drawLine(QPointF(b, a), QPointF(a, b));
  return image;
}

QImage Button(int width, int height, const QColor& base, bool hot, const QColor& ground) {
  QImage image = NewImage(width, height, ground);
  QPainter p(&image);
  Prepare(p);
  ButtonFace(p, QRect(0, 0, width, height), base, hot);
  return image;
}

QImage Box(int width, int height, bool ticked, const QColor& ground) {
  QImage image = NewImage(width, height, ground);
  QPainter p(&image);
  Prepare(p);
  CheckBox(p, QRect(0, 0, width, height), ticked, ground);
  return image;
}

// --- Key assignment dialog, 325 x 280 -------------------------------------------------------
// Close (303, 2)-(318, 17); tabs 81 wide at y 31..57; page area down to y 240; check box at
// (19, 251); buttons (156..305, 246..268).

const QColor kCustomGround(0x23, 0x23, 0x23);

QImage CustomGround() {
  QImage image = DialogGround(325, 280, 29);
  QPainter p(&image);
  Prepare(p);
  // The page area under the tabs and the bar of the buttons.
  Panel(p, QRectF(6, 60, 313, 180), QColor(0x1E, 0x1E, 0x1E), QColor(0x1B, 0x1B, 0x1B), QColor(0x33, 0x33, 0x33), 3);
  p.fillRect(QRect(1, 242, 323, 1), QColor(0x33, 0x33, 0x33));
  return image;
}

// 81 x 27: one tab face; the window writes the labels.
QImage Tab() {
  QImage image = NewImage(81, 27, kCustomGround);
  QPainter p(&image);
  Prepare(p);
  Panel(p, QRectF(0, 0, 81, 27), QColor(0x32, 0x32, 0x32), QColor(0x26, 0x26, 0x26), QColor(0x40, 0x40, 0x40), 0);
  return image;
}

// 326 x 7 at (0, 30): the band over the tabs' top edge, ending in the accent line.
QImage TabBand() {
  QImage image = NewImage(326, 7, colour::kTitle);
  QPainter p(&image);
  p.fillRect(QRect(0, 6, 326, 1), colour::kAccent);
  return image;
}

// 12 x 6: the marker of the current tab, over the band.
QImage TabMarker() {
  QImage image = NewImage(12, 6, colour::kTitle);
  QPainter p(&image);
  Prepare(p);
  ArrowHead(p, QRectF(1, 0, 10, 6), Arrow::Down, colour::kAccentLight);
  return image;
}

// 291 x 112 at (15, 66): ground of the advanced page's four rows (y0 = 68 + 30 r).
QImage AdvancedRows() {
  QImage image = NewImage(291, 112, QColor(0x1E, 0x1E, 0x1E));
  QPainter p(&image);
  for (int r = 1; r < 4; ++r) p.fillRect(QRect(0, 30 * r - 4, 291, 1), QColor(0x30, 0x30, 0x30));
  return image;
}

// 161 x 16 at (83, y0): a path field.
QImage PathField() {
  QImage image = NewImage(161, 16, QColor(0x1E, 0x1E, 0x1E));
  QPainter p(&image);
  Prepare(p);
  Panel(p, QRectF(0, 0, 161, 16), colour::kField, colour::kField, QColor(0x48, 0x48, 0x48), 2);
  return image;
}

// 47 x 16 at (256, y0): the browse button, label included.
QImage Browse(bool hot, SkinLanguage& language) {
  QImage image = Button(47, 16, hot ? colour::kAccent : colour::kButton, hot, QColor(0x1E, 0x1E, 0x1E));
  QPainter p(&image);
  Prepare(p);
  // Centred, three pixels clear of either edge.
  language.Text(p, QRect(3, 0, 41, 16), Qt::AlignCenter, "skin.key_assignment.browse", Qt::white, Font(11));
  return image;
}

// --- Macro manager, 410 x 440 ----------------------------------------------------------------
// Lists at (20, 80) and (150, 80), 113 x 275; options on the right; buttons down to y 424.

QImage MacroGround() {
  QImage image = DialogGround(410, 440, 34);
  QPainter p(&image);
  Prepare(p);
  // List frames (the lists draw their own ground from bitmap 145) and the options panel.
  for (const int x : {20, 150}) {
    Panel(p, QRectF(x - 3, 56, 119, 302), QColor(0x1A, 0x1A, 0x1A), QColor(0x1A, 0x1A, 0x1A),
          QColor(0x3A, 0x3A, 0x3A), 3);
    p.fillRect(QRect(x - 2, 78, 117, 1), colour::kAccentDark);
  }
  Panel(p, QRectF(280, 56, 120, 302), QColor(0x26, 0x26, 0x26), QColor(0x22, 0x22, 0x22), QColor(0x3A, 0x3A, 0x3A), 3);
  p.fillRect(QRect(281, 78, 118, 1), colour::kAccentDark);
  p.fillRect(QRect(1, 362, 408, 1), QColor(0x33, 0x33, 0x33));
  return image;
}

// 90 x 25 at (290, 100): the record button; the window writes its label at x + 25.
QImage Record(bool hot) {
  QImage image = Button(90, 25, hot ? QColor(0x4A, 0x4A, 0x4A) : colour::kButton, hot, QColor(0x26, 0x26, 0x26));
  QPainter p(&image);
  Prepare(p);
  p.setPen(Qt::NoPen);
  p.setBrush(hot ? colour::kAccentLight : colour::kAccent);
  p.drawEllipse(QRectF(8, 7, 11, 11));
  return image;
}

// --- Profile manager, 264 x 640 --------------------------------------------------------------
// List at (1, 34), 260 x 540; close (248..262, 11..24); New (14..79) and Delete (184..249) at
// y 576..624, labels written at y 578.

QImage ConfigGround() {
  QImage image = DialogGround(264, 640, 31);
  QPainter p(&image);
  p.fillRect(QRect(1, 34, 260, 540), QColor(0x1A, 0x1A, 0x1A));
  p.fillRect(QRect(1, 574, 262, 1), QColor(0x33, 0x33, 0x33));
  return image;
}

// 67 x 50: a tall tile; the window writes the label in its upper part, the symbol is below.
QImage Tile(bool add) {
  QImage image = Button(67, 50, colour::kButton, false, QColor(0x23, 0x23, 0x23));
  QPainter p(&image);
  Prepare(p);
  p.setPen(QPen(add ? colour::kAccentLight : colour::kTextDim, 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(25, 34), QPointF(42, 34));
  if (add) p.drawLine(QPointF(33.5, 26), QPointF(33.5, 42));
  return image;
}

// --- Splash ----------------------------------------------------------------------------------

QImage Splash() {
  QImage image = NewImage(480, 270, QColor(0x14, 0x14, 0x14));
  QPainter p(&image);
  Prepare(p);
  QRadialGradient glow(QPointF(240, 120), 260);
  glow.setColorAt(0, QColor(0x3A, 0x0C, 0x09));
  glow.setColorAt(1, QColor(0x14, 0x14, 0x14));
  p.fillRect(QRect(0, 0, 480, 270), glow);
  Panel(p, QRectF(190, 48, 100, 100), colour::kAccent, colour::kAccentDark, colour::kAccentLight, 16);
  Text(p, QRect(190, 48, 100, 96), Qt::AlignCenter, QStringLiteral("V"), Qt::white, Font(64, true));
  Text(p, QRect(0, 160, 480, 40), Qt::AlignCenter, QStringLiteral("VELMORA"), colour::kText, Font(32, true));
  Text(p, QRect(0, 200, 480, 20), Qt::AlignCenter, QStringLiteral("108-KEY GAMING KEYBOARD"), colour::kAccentLight,
       Font(12));
  p.fillRect(QRect(140, 236, 200, 2), QColor(0x33, 0x33, 0x33));
  p.fillRect(QRect(140, 236, 120, 2), colour::kAccent);
  p.setPen(QPen(QColor(0x3A, 0x3A, 0x3A), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, 479, 269));
  return image;
}

}  // namespace

void DrawKeyAssignment(Writer& program) {
  const QString dir = QStringLiteral("png/Custom");
  const QColor ground = kCustomGround;
  program.Picture(dir, QStringLiteral("自定义底.png"), CustomGround());
  program.Picture(dir, "button-close-normal.png", CloseButton(16, false, colour::kTitle));
  program.Picture(dir, "button-close-over.png", CloseButton(16, true, colour::kTitle));
  program.Picture(dir, "large_button.png", Tab());
  program.Picture(dir, QStringLiteral("单键-组合键-功能选项.png"), TabBand());
  program.Picture(dir, "cursor.png", TabMarker());
  // "Disable.png"/"disable.png" and "Enable.png"/"enable.png" are one file each.
  program.Picture(dir, "Disable.png", Box(11, 10, false, ground));
  program.Picture(dir, "Enable.png", Box(11, 10, true, ground));
  program.Picture(dir, "button-cancel-normal.png", Button(42, 23, colour::kButton, false, ground));
  program.Picture(dir, "button-cancel-over.png", Button(42, 23, colour::kButton, true, ground));
  program.Picture(dir, "button-save-normal.png", Button(42, 23, colour::kAccent, false, ground));
  program.Picture(dir, "button-save-over.png", Button(42, 23, colour::kAccent, true, ground));
  program.Picture(dir, QStringLiteral("宏-底.png"), AdvancedRows());
  program.Picture(dir, QStringLiteral("高级功能.png"), PathField());
}

void DrawKeyAssignmentTexts(Writer& program, SkinLanguage& language) {
  const QString dir = language.Folder(QStringLiteral("Custom"));
  program.Picture(dir, QStringLiteral("浏览.png"), Browse(false, language));
  program.Picture(dir, QStringLiteral("浏览02.png"), Browse(true, language));
}

void DrawMacroManager(Writer& program) {
  const QString dir = QStringLiteral("png/MacroManagement");
  const QColor panel(0x26, 0x26, 0x26);
  const QColor ground(0x23, 0x23, 0x23);
  program.Picture(dir, "MacroManagement.png", MacroGround());
  program.Picture(dir, "Record-normal.png", Record(false));
  program.Picture(dir, "Record-over.png", Record(true));
  program.Picture(dir, "Pane.png", Box(15, 15, false, panel));
  program.Picture(dir, "PaneMakingTick.png", Box(15, 15, true, panel));
  program.Picture(dir, "button-new-normal.png", Button(58, 25, colour::kButton, false, ground));
  program.Picture(dir, "button-new-over.png", Button(58, 25, colour::kButton, true, ground));
}

void DrawProfileManager(Writer& program) {
  const QString dir = QStringLiteral("png/Config");
  program.Picture(dir, "Config.png", ConfigGround());
  program.Picture(dir, "button-close-normal.png", CloseButton(16, false, colour::kTitle));
  program.Picture(dir, "New.png", Tile(true));
  program.Picture(dir, "Delete.png", Tile(false));
}

void DrawSplash(Writer& program) { program.Picture(QStringLiteral("png"), "SplashScreen.png", Splash()); }

}  // namespace skingen
