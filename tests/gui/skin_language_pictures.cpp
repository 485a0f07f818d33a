// The skin pictures that hold text, in every language: each language but Chinese has its own copy
// of exactly those pictures in png/<code>/, at the Chinese picture's size and with its own text,
// and the windows draw a language's own picture where it has one (names matched as the windows
// match them, without regard to case) and the shared one everywhere else.
#include <QDirIterator>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/qt/ui/qt_canvas.h"
#include "gui/qt/ui/skin_image.h"
#include "screens/text/texts.h"

using namespace velmora::gui;
using namespace velmora::screens;

namespace {

// The skin's pictures with text, relative to png/.
const QStringList kPicturesWithText = {
    QStringLiteral("main.png"),
    QStringLiteral("text.png"),
    QStringLiteral("Config.png"),
    QStringLiteral("Custom/浏览.png"),
    QStringLiteral("Custom/浏览02.png"),
};

// The codes are read from AvailableLanguages() at run time, so a language added there gets its
// rows in the tests below with no change here. kReferenceLanguage is left out because its pictures
// lie in png/ itself, not in a folder of its own.
QStringList OtherLanguages() {
  QStringList codes;
  for (const std::string& code : AvailableLanguages()) {
    if (code != kReferenceLanguage) codes << QString::fromStdString(code);
  }
  return codes;
}

// PNG stores colours without loss, so the exact colour given here can be expected back from the
// saved file.
QImage Solid(QRgb colour) {
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

}  // namespace

// Two of the tests read the program's real png/ folder; the last one builds a small tree of its
// own in a temporary folder, so it does not depend on which pictures ship.
class SkinLanguagePicturesTest : public QObject {
  Q_OBJECT

  const QString png_ = QStringLiteral(VELMORA_PROGRAM_DIR "/png");

 private slots:
  void initTestCase() {
    SetSkinCacheEnabled(false);
    QVERIFY2(!OtherLanguages().isEmpty(), "no language besides Chinese");
  }
  // Runs after every data row, also a failed one. The chosen language and the cache switch outlive
  // a test, so both are put back here; otherwise a row could start in the language of the row
  // before it.
  void cleanup() {
    UseLanguage(kReferenceLanguage);
    SetSkinCacheEnabled(false);
  }

  // One row for each pair of language and picture, so a failure names the file: "en" with
  // "Config.png" becomes the row "en/Config.png".
  void everyLanguageHasItsOwnPicturesWithText_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    for (const QString& language : OtherLanguages()) {
      for (const QString& name : kPicturesWithText) {
        QTest::addRow("%s/%s", qPrintable(language), qPrintable(name)) << language << name;
      }
    }
  }
  void everyLanguageHasItsOwnPicturesWithText() {
    QFETCH(QString, language);
    QFETCH(QString, name);
    const SkinImage chinese = LoadSkinImage(png_ + "/" + name);
    const SkinImage own = LoadSkinImage(png_ + "/" + language + "/" + name);
    QVERIFY2(!chinese.isNull(), qPrintable(name + " is missing"));
    QVERIFY2(!own.isNull(), qPrintable(language + "/" + name + " is missing"));
    QCOMPARE(own.pixels.size(), chinese.pixels.size());
    // Sizes are compared first, so a difference here lies in the contents. This is what catches a
    // Chinese picture merely copied into a language's folder.
    QVERIFY2(own.pixels != chinese.pixels, "the same picture as the Chinese one");

    // What the windows draw in that language.
    QVERIFY(UseLanguage(language.toStdString()));
    QImage drawn(own.pixels.size(), QImage::Format_RGB32);
    drawn.fill(Qt::black);
    {
      // The painter has to finish before the image is compared, hence the block. The canvas gets
      // only the shared folder and the plain name; the language must come from UseLanguage()
      // above.
      QPainter painter(&drawn);
      QtCanvas canvas(painter, png_);
      canvas.DrawWholePicture(Picture::SkinFile(name.toStdString()), {0, 0});
    }
    QCOMPARE(drawn, own.pixels);
  }

  void languageFoldersHoldOnlyThePicturesWithText_data() {
    QTest::addColumn<QString>("language");
    for (const QString& language : OtherLanguages()) QTest::newRow(qPrintable(language)) << language;
  }
  void languageFoldersHoldOnlyThePicturesWithText() {
    QFETCH(QString, language);
    const QDir folder(png_ + "/" + language);
    QStringList files;
    // Sub-folders are walked too, and paths are kept relative to the language folder, so a nested
    // file reads "Custom/浏览.png" as in the list. The walk has no fixed order, so both lists are
    // sorted before the exact, case-sensitive comparison.
    for (QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
      files << folder.relativeFilePath(it.next());
    }
    QStringList expected = kPicturesWithText;
    files.sort();
    expected.sort();
    QCOMPARE(files, expected);
  }

  void windowsReadTheLanguagesPictureElseTheSharedOne_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("stored");  // relative to png/, each a picture of its own colour
    QTest::addColumn<QString>("asked");
    // Has to be one of the names in "stored", spelled the same, because its position there gives
    // the expected colour.
    QTest::addColumn<QString>("drawn");  // which of the stored pictures
    QTest::newRow("own picture") << "en" << QStringList{"Config.png", "en/Config.png"} << "Config.png"
                                 << "en/Config.png";
    QTest::newRow("own picture, name in another case")
        << "en" << QStringList{"Config.png", "en/CONFIG.png"} << "config.png" << "en/CONFIG.png";
    QTest::newRow("own picture in a sub-folder")
        << "en" << QStringList{"Custom/浏览.png", "en/Custom/浏览.png"} << "Custom/浏览.png"
        << "en/Custom/浏览.png";
    // The language folder exists here but lacks the picture asked for, so the fallback is decided
    // per picture and not per folder.
    QTest::newRow("no own picture") << "en" << QStringList{"Thumb.png", "en/Config.png"} << "Thumb.png"
                                    << "Thumb.png";
    // zh/Config.png is a decoy: the reference language must read the shared picture even when a
    // folder with its code exists.
    QTest::newRow("Chinese") << "zh" << QStringList{"Config.png", "en/Config.png", "zh/Config.png"} << "Config.png"
                             << "Config.png";
  }
  void windowsReadTheLanguagesPictureElseTheSharedOne() {
    QFETCH(QString, language);
    QFETCH(QStringList, stored);
    QFETCH(QString, asked);
    QFETCH(QString, drawn);
    SetSkinCacheEnabled(true);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString png = dir.filePath("png");
    for (int i = 0; i < stored.size(); ++i) {
      const QString path = png + "/" + stored[i];
      QVERIFY(QDir().mkpath(QFileInfo(path).path()));
      // The position sets the red value: the first stored picture gets 10, the second 20, the
      // third 30.
      QVERIFY(Solid(qRgb(10 * (i + 1), 0, 0)).save(path, "PNG"));
    }
    QVERIFY(UseLanguage(language.toStdString()));
    const SkinImage image = LoadSkinImage(SkinPicturePath(png + "/", asked));
    QVERIFY(!image.isNull());
    // For "own picture" the expected file is at index 1, so red must be 20; reading the shared
    // Config.png would give 10.
    QCOMPARE(image.pixels.pixel(0, 0), qRgb(10 * (stored.indexOf(drawn) + 1), 0, 0));
  }
};

QTEST_MAIN(SkinLanguagePicturesTest)
#include "skin_language_pictures.moc"
