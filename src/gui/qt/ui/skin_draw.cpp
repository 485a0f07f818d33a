/*
 * Draws pictures, texts and filled rectangles for the skinned windows and supplies their fonts.
 * The picture functions load an image and pass it to CopySkinPixels, which does the clipping and
 * the copy. Text goes through SkinFont, which sizes a font to the requested cell height and caches
 * it. Composition modes, fonts and pens changed here are put back before returning, so calls can
 * follow in any order.
 */
#include "gui/qt/ui/skin_draw.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHash>
#include <QStringList>

#include "gui/qt/ui/skin_image.h"

namespace velmora::gui {
namespace {

// CJK families present on common Linux desktops (Debian: fonts-wqy-microhei, fonts-noto-cjk),
// asked for by name so that Chinese text never depends on an accidental fallback.
QStringList CjkFamilies() {
  return {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
          QStringLiteral("Source Han Sans SC"), QStringLiteral("Droid Sans Fallback"),
          QStringLiteral("Microsoft YaHei")};
}

// The order is the preference. Hei lists the CJK families before DejaVu Sans, so they supply Latin
// letters too; Arial lists Latin families first and reaches the CJK ones for glyphs those lack.
QStringList FamiliesOf(SkinFace face) {
  QStringList families;
  if (face == SkinFace::Hei) {
    families << QStringLiteral("黑体") << QStringLiteral("SimHei");
    families << CjkFamilies();
    families << QStringLiteral("DejaVu Sans");
  } else {
    families << QStringLiteral("Arial") << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans");
    families << CjkFamilies();
  }
  return families;
}

}  // namespace

// The lowest byte is red: 0x00332211 gives red 0x11, green 0x22 and blue 0x33. The top byte is
// ignored.
QColor ColorFromRef(std::uint32_t colorRef) {
  return QColor(static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
                static_cast<int>((colorRef >> 16) & 0xFF));
}

QFont SkinFont(SkinFace face, int cellHeight, int weight) {
  // Never destroyed: fonts must not outlive the application object in a static destructor.
  static auto& fonts = *new QHash<quint64, QFont>;
  // Height takes bits 0 to 23, weight bits 24 to 39 and face the bits from 40 up. The masks keep a
  // negative value from spilling into its neighbour's bits.
  const quint64 key = (static_cast<quint64>(face) << 40) | (static_cast<quint64>(weight & 0xFFFF) << 24) |
                      static_cast<quint64>(cellHeight & 0xFFFFFF);
  if (const auto it = fonts.constFind(key); it != fonts.cend()) return *it;
  QFont font;
  font.setFamilies(FamiliesOf(face));
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(false);
  font.setUnderline(false);
  // Qt does not accept a pixel size of zero or less.
  const int cell = std::max(1, cellHeight);
  font.setPixelSize(cell);
  // The cell (ascent + descent) of a font is taller than its pixel size; scale the size down so
  // that the cell is the height asked for.
  const int measured = QFontMetrics(font).height();
  // This is cell * cell / measured, rounded to nearest: a cell of 16 that measures 19 gives (256 +
  // 9) / 19 = 13. A font that is not too tall keeps its size.
  if (measured > cell) font.setPixelSize(std::max(1, (cell * cell + measured / 2) / measured));
  fonts.insert(key, font);
  return font;
}

void CopySkinPixels(QPainter& dc, QPoint destination, const QImage& image, const QRect& source) {
  if (!dc.isActive() || image.isNull()) return;
  const QRect clipped = source.intersected(image.rect());
  if (clipped.isEmpty()) return;
  // Move the target by what was clipped at the left and top, so the remaining pixels keep their
  // place: a source starting at x -5 with destination x 100 is drawn from x 105.
  const QPoint target = destination + (clipped.topLeft() - source.topLeft());
  const QPainter::CompositionMode mode = dc.compositionMode();
  // Source mode replaces the pixels below, alpha included, instead of blending.
  dc.setCompositionMode(QPainter::CompositionMode_Source);
  dc.drawImage(target, image, clipped);
  dc.setCompositionMode(mode);
}

void DrawSkinImage(QPainter& dc, const QString& folder, const QString& fileName, int x, int y) {
  if (!dc.isActive()) return;
  const SkinImage image = LoadSkinImage(SkinPicturePath(folder, fileName));
  CopySkinPixels(dc, QPoint(x, y), image.pixels, image.pixels.rect());
}

void DrawSkinImagePart(QPainter& dc, const QString& path, int left, int top, int right, int bottom, int originX,
                       int originY) {
  if (!dc.isActive() || right <= left || bottom <= top) return;
  const SkinImage image = LoadSkinImage(path);
  // The part keeps its offset within the picture: left 40 with originX 10 lands at x 50.
  CopySkinPixels(dc, QPoint(originX + left, originY + top), image.pixels,
                 QRect(left, top, right - left, bottom - top));
}

void DrawSkinText(QPainter& dc, const QString& text, int x, int y, std::uint32_t /*backColorRef*/,
                  std::uint32_t textColorRef, int height, SkinFace face) {
  if (!dc.isActive() || text.isEmpty()) return;
  const QFont font = SkinFont(face, height);
  dc.save();
  dc.setCompositionMode(QPainter::CompositionMode_SourceOver);
  dc.setBackgroundMode(Qt::TransparentMode);
  dc.setFont(font);
  dc.setPen(ColorFromRef(textColorRef));
  // Qt places text by its baseline, so the ascent turns the top y into one.
  dc.drawText(QPoint(x, y + QFontMetrics(font).ascent()), text);
  dc.restore();
}

void FillSkinRect(QPainter& dc, int left, int top, int right, int bottom, std::uint32_t colorRef) {
  if (!dc.isActive() || right <= left || bottom <= top) return;
  dc.fillRect(QRect(left, top, right - left, bottom - top), ColorFromRef(colorRef));
}

}  // namespace velmora::gui
