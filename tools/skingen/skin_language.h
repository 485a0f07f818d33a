#pragma once
// One language's pass over the pictures that hold text. The texts come from the program's
// language files (src/screens/text/languages); the pictures go to the language's folder: png/ for
// the program's own language, png/<code>/ for any other (screens/skin_picture_path.h), where they
// stand in for the shared pictures of the same name.
//
// A text is drawn on one line within its box, at the size the picture was designed for or, when
// it is longer in this language, smaller, down to three quarters of that size. A text that does
// not fit even then is reported: the language's text needs to be shorter.
#include <string>

#include <QStringList>

#include "canvas.h"
#include "screens/text/text_keys.h"

namespace skingen {

class SkinLanguage {
 public:
  // Makes `code` the language of every text.
  explicit SkinLanguage(const std::string& code);

  // The folder, relative to the program folder, of the language's pictures that belong in the
  // skin folder's `sub` folder ("" for the skin folder itself, "Custom", ...).
  QString Folder(const QString& sub = {}) const;

  void Text(QPainter& p, const QRect& box, int flags, velmora::screens::TextKey key, const QColor& colour,
            const QFont& font);

  // The texts that did not fit their boxes, one line each.
  const QStringList& overflows() const { return overflows_; }

 private:
  QString code_;
  QString folder_;
  QStringList overflows_;
};

}  // namespace skingen
