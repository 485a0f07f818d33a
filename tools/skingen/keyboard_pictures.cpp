// The keyboard picture and its highlight twin, drawn key by key from the one table of key
// rectangles that the main window hit-tests with. A key occupies (left, top) to (right, bottom),
// right and bottom exclusive, exactly the area the window copies from the highlight picture.
#include <string_view>

#include <QFontMetrics>

#include "canvas.h"
#include "core/model/key_tables.h"
#include "screens/main_window/key_rects.h"
#include "pictures.h"

namespace skingen {
namespace {

using velmora::screens::kKeyboardPictureHeight;
using velmora::screens::kKeyboardPictureWidth;
using velmora::screens::kKeyRects;

// The legend printed on a key cap, from the key's label.
QString Legend(std::size_t key) {
  if (key == velmora::kSharedSwitchKey) return QStringLiteral("Fn");
  std::string_view label = velmora::kKeys[key].label;
  struct Short {
    std::string_view label;
    const char* legend;
  };
  static constexpr Short kShort[] = {
      {"grave accent", "`"}, {"backslash", "\\"}, {"Volume DOWN", "Vol-"}, {"Volume UP", "Vol+"},
      {"Play/Pause", "Play"}, {"Prscr", "PrtSc"}, {"Scrol", "ScrLk"}, {"Inst", "Ins"},
      {"LShift", "Shift"}, {"RShift", "Shift"}, {"LCtrl", "Ctrl"}, {"RCtrl", "Ctrl"},
      {"LAlt", "Alt"}, {"RAlt", "Alt"}, {"LWin", "Win"}, {"Apps", "Menu"}, {"Space", ""},
      {"Up", "\u2191"}, {"Down", "\u2193"}, {"Left", "\u2190"}, {"Right", "\u2192"},
      {"keypad Enter", "Enter"}, {"Back", "Back"}, {"Num", "Num"},
  };
  for (const Short& s : kShort) {
    if (s.label == label) return QString::fromUtf8(s.legend);
  }
  constexpr std::string_view kKeypad = "keypad ";
  if (label.starts_with(kKeypad)) label.remove_prefix(kKeypad.size());
  return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

void Cap(QPainter& p, const QRect& area, const QString& legend, bool highlighted) {
  // Shadow well, cap body and the lighter top face.
  p.fillRect(area, QColor(0x0A, 0x0A, 0x0A));
  const QRectF body = QRectF(area).adjusted(1, 1, -1, -1);
  const QRectF face = QRectF(area).adjusted(3, 2, -3, -4);
  if (highlighted) {
    Panel(p, body, colour::kAccent, colour::kAccentDark, colour::kAccentLight, 3);
    Panel(p, face, QColor(0xF0, 0x3A, 0x2E), QColor(0xC8, 0x1E, 0x15), QColor(0xF0, 0x3A, 0x2E), 2);
  } else {
    Panel(p, body, QColor(0x2C, 0x2C, 0x2C), QColor(0x22, 0x22, 0x22), QColor(0x3A, 0x3A, 0x3A), 3);
    Panel(p, face, QColor(0x34, 0x34, 0x34), QColor(0x2E, 0x2E, 0x2E), QColor(0x34, 0x34, 0x34), 2);
  }
  if (legend.isEmpty()) return;
  // The largest size up to 9 pixels at which the legend fits the face.
  int size = 9;
  while (size > 6 && QFontMetrics(Font(size)).horizontalAdvance(legend) > face.width() - 1) --size;
  Text(p, face.toRect(), Qt::AlignCenter, legend, highlighted ? Qt::white : QColor(0xCF, 0xCF, 0xCF), Font(size));
}

QImage Keyboard(bool highlighted) {
  QImage image = NewImage(kKeyboardPictureWidth, kKeyboardPictureHeight, QColor(0x1C, 0x1C, 0x1C));
  QPainter p(&image);
  Prepare(p);
  // The case and the plate the keys sit on.
  Panel(p, QRectF(0, 0, kKeyboardPictureWidth, kKeyboardPictureHeight), QColor(0x14, 0x14, 0x14),
        QColor(0x0E, 0x0E, 0x0E), QColor(0x2C, 0x2C, 0x2C), 10);
  Panel(p, QRectF(2, 54, kKeyboardPictureWidth - 4, kKeyboardPictureHeight - 56), QColor(0x11, 0x11, 0x11),
        QColor(0x11, 0x11, 0x11), QColor(0x1E, 0x1E, 0x1E), 6);
  Text(p, QRect(12, 12, 200, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("VELMORA"), colour::kAccent,
       Font(17, true));
  // Lock lights over the numeric pad.
  const char* locks[] = {"1", "A", "S"};
  for (int i = 0; i < 3; ++i) {
    const int x = 528 + i * 30;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x55, 0x10, 0x0C));
    p.drawEllipse(QRectF(x, 22, 6, 6));
    Text(p, QRect(x + 9, 17, 14, 16), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(locks[i]),
         colour::kTextDim, Font(9));
  }
  for (std::size_t k = 0; k < kKeyRects.size(); ++k) {
    const auto& r = kKeyRects[k];
    Cap(p, QRect(r.left, r.top, r.Width(), r.Height()), Legend(k), highlighted);
  }
  return image;
}

}  // namespace

void DrawKeyboard(Writer& program) {
  // The window names the picture "kb_BK.png" and "kb_bk.png"; names ignore case, so one file.
  program.Picture(QStringLiteral("png"), "kb_BK.png", Keyboard(false));
  program.Picture(QStringLiteral("png"), "kb_hl.png", Keyboard(true));
}

}  // namespace skingen
