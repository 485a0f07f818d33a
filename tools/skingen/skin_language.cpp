/*
 * Draws one language's texts into pictures, shrinking those too wide for their box, and works out
 * the folder for these pictures. The constructor selects the language for the shared text lookup,
 * which Text then asks by key alone. An unknown code and texts that stay too wide end up in the
 * same list, and neither stops the work.
 */
#include "skin_language.h"

#include <QFontMetrics>

#include "core/model/program_folders.h"
#include "screens/skin_picture_path.h"
#include "screens/text/texts.h"

namespace skingen {

SkinLanguage::SkinLanguage(const std::string& code) : code_(QString::fromStdString(code)) {
  if (!velmora::screens::UseLanguage(code)) overflows_ << QStringLiteral("%1: no such language").arg(code_);
  folder_ = QString::fromLatin1(velmora::kSkinFolderName);
  const std::string own = velmora::screens::LanguagePictureFolder(code).generic_string();
  if (!own.empty()) folder_ += QLatin1Char('/') + QString::fromStdString(own);
}

QString SkinLanguage::Folder(const QString& sub) const {
  return sub.isEmpty() ? folder_ : folder_ + QLatin1Char('/') + sub;
}

void SkinLanguage::Text(QPainter& p, const QRect& box, int flags, velmora::screens::TextKey key,
                        const QColor& colour, const QFont& font) {
  const QString text = QString::fromStdString(velmora::screens::Text(key));
  const int designed = font.pixelSize();
  QFont fitted = font;
  // The division rounds down: for a 22 pixel font 22 / 4 is 5, so sizes 22 to 17 are tried,
  // largest first.
  for (int size = designed; size >= designed - designed / 4; --size) {
    fitted.setPixelSize(size);
    if (QFontMetrics(fitted).horizontalAdvance(text) <= box.width()) {
      skingen::Text(p, box, flags, text, colour, fitted);
      return;
    }
  }
  // Here fitted still has the smallest size tried; the text is reported and drawn at it.
  overflows_ << QStringLiteral("%1 in %2.txt is %3 pixels wide at %4 pixels high, its box %5")
                    .arg(QString::fromUtf8(key.name()), code_)
                    .arg(QFontMetrics(fitted).horizontalAdvance(text))
                    .arg(fitted.pixelSize())
                    .arg(box.width());
  skingen::Text(p, box, flags, text, colour, fitted);
}

}  // namespace skingen
