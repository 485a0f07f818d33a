// The generated program folder: every picture the windows draw is there (names matched as the
// windows match them, without regard to case) at the size its place and hit area need; the
// bitmap resources are compiled in at their sizes and depths; VER.bin and the shipped profile
// hold what the program reads from them.
#include <QFile>
#include <QtTest>

#include "core/model/data_files.h"
#include "core/model/key_tables.h"
#include "screens/main_window/key_rects.h"
#include "gui/qt/ui/skin_image.h"
#include "gui/qt/ui/skin_resources.h"

using namespace velmora::gui;
using namespace velmora::screens;

// The pictures, VER.bin and the profile are read from the program folder on disk, while bitmaps
// and the icon come from resources inside the test binary. Nothing is written, so the tests can
// run in any order.
class SkinPicturesTest : public QObject {
  Q_OBJECT

  const QString program_ = QStringLiteral(VELMORA_PROGRAM_DIR);

 private slots:
  void initTestCase() { SetSkinCacheEnabled(false); }

  // Some pictures are listed under two spellings, such as kb_BK.png and kb_bk.png. Both rows must
  // pass, although namesThatDifferOnlyInCaseAreOneFile allows just one such file in the folder, so
  // the lookup has to ignore case.
  void everyPictureIsThereAtItsSize_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    struct Row {
      const char* folder;
      const char* name;
      int w, h;
    };
    // Coordinate ranges in the notes include both ends: the help window is 996 - 830 + 1 = 167
    // wide and 99 - 22 + 1 = 78 high, and a title button from 5 to 20 is 16 high. A changed
    // picture size therefore has to go together with its place in the window.
    const Row rows[] = {
        // Main window: title buttons (936..994, 5..20), help window (830..996, 22..99), bottom bar.
        {"png", "main.png", 1000, 645},
        {"png", "button-help-normal.png", 17, 16},
        {"png", "button-min-normal.png", 17, 16},
        {"png", "button-close-normal.png", 17, 16},
        {"png", "HelpWindow.png", 167, 78},
        {"png", "logo.png", 242, 64},
        {"png", "kb_BK.png", kKeyboardPictureWidth, kKeyboardPictureHeight},
        {"png", "kb_bk.png", kKeyboardPictureWidth, kKeyboardPictureHeight},
        {"png", "kb_hl.png", kKeyboardPictureWidth, kKeyboardPictureHeight},
        {"png", "button-cancel-normal.png", 57, 30},
        {"png", "button-save-normal.png", 57, 30},
        {"png", "text.png", 690, 20},
        {"png", "Config.png", 74, 32},
        // Settings panel.
        {"png", "itemBK.png", 242, 20},
        {"png", "LEDEffect_open.png", 242, 180},
        {"png", "灯光选项条.png", 220, 16},
        {"png", "Direction-T-Disable.png", 36, 16},
        {"png", "Direction-B-Disable.png", 36, 16},
        {"png", "Direction-R-Disable.png", 36, 16},
        {"png", "Direction-L-Disable.png", 36, 16},
        {"png", "Direction-T-Enable.png", 36, 16},
        {"png", "Direction-B-Enable.png", 36, 16},
        {"png", "Direction-R-Enable.png", 36, 16},
        {"png", "Direction-L-Enable.png", 36, 16},
        {"png", "MacroManagementBK.png", 242, 48},
        {"png", "宏管理器按钮-3.png", 222, 19},
        {"png", "gamemode_Close.png", 242, 20},
        {"png", "gamemode_open.png", 242, 76},
        {"png", "responsetime_close.png", 242, 20},
        {"png", "responsetime_open.png", 242, 76},
        {"png", "reportrate_Close.png", 242, 20},
        {"png", "reportrate_Open.png", 242, 62},
        {"png", "Enable.png", 11, 10},
        {"png", "Disable.png", 11, 10},
        {"png", "Thumb.png", 15, 14},
        {"png", "SplashScreen.png", 480, 270},
        // Key assignment dialog.
        {"png/Custom", "自定义底.png", 325, 280},
        {"png/Custom", "button-close-normal.png", 16, 16},
        {"png/Custom", "button-close-over.png", 16, 16},
        {"png/Custom", "large_button.png", 81, 27},
        {"png/Custom", "单键-组合键-功能选项.png", 326, 7},
        {"png/Custom", "cursor.png", 12, 6},
        {"png/Custom", "Disable.png", 11, 10},
        {"png/Custom", "disable.png", 11, 10},
        {"png/Custom", "Enable.png", 11, 10},
        {"png/Custom", "enable.png", 11, 10},
        {"png/Custom", "button-cancel-normal.png", 42, 23},
        {"png/Custom", "button-cancel-over.png", 42, 23},
        {"png/Custom", "button-save-normal.png", 42, 23},
        {"png/Custom", "button-save-over.png", 42, 23},
        {"png/Custom", "宏-底.png", 291, 112},
        {"png/Custom", "高级功能.png", 161, 16},
        {"png/Custom", "浏览.png", 47, 16},
        {"png/Custom", "浏览02.png", 47, 16},
        // Macro manager.
        {"png/MacroManagement", "MacroManagement.png", 410, 440},
        {"png/MacroManagement", "Record-normal.png", 90, 25},
        {"png/MacroManagement", "Record-over.png", 90, 25},
        {"png/MacroManagement", "Pane.png", 15, 15},
        {"png/MacroManagement", "PaneMakingTick.png", 15, 15},
        {"png/MacroManagement", "button-new-normal.png", 58, 25},
        {"png/MacroManagement", "button-new-over.png", 58, 25},
        // Profile manager.
        {"png/Config", "Config.png", 264, 640},
        {"png/Config", "button-close-normal.png", 16, 16},
        {"png/Config", "New.png", 67, 50},
        {"png/Config", "Delete.png", 67, 50},
    };
    for (const Row& row : rows) {
      // The names are char literals, some with Chinese characters, so they are decoded as UTF-8
      // before they are used as file names.
      QTest::addRow("%s/%s", row.folder, row.name)
          << QString::fromUtf8(row.folder) << QString::fromUtf8(row.name) << QSize(row.w, row.h);
    }
  }
  void everyPictureIsThereAtItsSize() {
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const SkinImage image = LoadSkinImage(SkinPath(program_ + "/" + folder, name));
    // Checked before the size, so an absent file is reported by name and not as a size mismatch.
    QVERIFY2(!image.isNull(), qPrintable(folder + "/" + name + " is missing"));
    QCOMPARE(image.pixels.size(), size);
  }

  // Two files such as kb_BK.png and kb_bk.png can lie side by side on a case-sensitive file
  // system, and a lookup without regard to case could then find either. Both fold to "kb_bk.png",
  // so the second one met fails the test.
  void namesThatDifferOnlyInCaseAreOneFile() {
    QDir png(program_ + "/png");
    QSet<QString> seen;
    // The empty entry stands for png/ itself. entryList() does not descend, so the sub-folders are
    // named one by one.
    for (const QString& sub : {QString(), QStringLiteral("Config"), QStringLiteral("Custom"),
                               QStringLiteral("MacroManagement")}) {
      // Names need to be unique within one folder only: Disable.png exists both in png/ and in
      // png/Custom, so the set starts empty for each folder.
      seen.clear();
      for (const QString& entry : QDir(png.filePath(sub)).entryList(QDir::Files)) {
        QVERIFY2(!seen.contains(entry.toCaseFolded()), qPrintable(sub + "/" + entry));
        seen.insert(entry.toCaseFolded());
      }
    }
  }

  // Where a depth is given, the stored format is checked as well as the size; rows with 0 leave
  // the format open.
  void bitmapResourcesHaveTheirSizes_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("depth");  // 0: any
    QTest::newRow("131 press arrow") << 131 << QSize(10, 14) << 0;
    QTest::newRow("133 collapsed glyph") << 133 << QSize(9, 9) << 0;
    QTest::newRow("134 expanded glyph") << 134 << QSize(9, 9) << 0;
    QTest::newRow("137 delay symbol") << 137 << QSize(14, 14) << 0;
    QTest::newRow("138 release arrow") << 138 << QSize(10, 14) << 0;
    QTest::newRow("139 empty track") << 139 << QSize(220, 17) << 24;
    QTest::newRow("140 filled track") << 140 << QSize(220, 17) << 24;
    QTest::newRow("141 thumb frame") << 141 << QSize(15, 14) << 8;
    QTest::newRow("145 list background") << 145 << QSize(127, 305) << 0;
  }
  void bitmapResourcesHaveTheirSizes() {
    QFETCH(int, id);
    QFETCH(QSize, size);
    QFETCH(int, depth);
    // The size is taken from the decoded image, but the depth is read from the file's own bytes
    // below, because a decoded image need not have the format the file was stored in.
    const QImage bitmap = LoadBitmapResource(id);
    QVERIFY2(!bitmap.isNull(), qPrintable(BitmapResourcePath(id)));
    QCOMPARE(bitmap.size(), size);
    // The stored depth, from the PNG header: bit depth (byte 24) and colour type (byte 25).
    QFile file(BitmapResourcePath(id));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PNG starts with an 8-byte signature, then 4 bytes of chunk length, 4 of chunk type, 4 of
    // width and 4 of height. That makes 24, so bit depth and colour type are the next two bytes
    // and 26 bytes are enough.
    const QByteArray header = file.read(26);
    // Guards the indexing below, which would run past the end of a shorter read.
    QCOMPARE(header.size(), 26);
    // Bit depth counts per channel: three channels of 8 bits make 24 bits a pixel, while a palette
    // picture stores one 8-bit index.
    if (depth == 24) QCOMPARE(std::pair(int(header[24]), int(header[25])), std::pair(8, 2));  // 8-bit RGB
    if (depth == 8) QCOMPARE(std::pair(int(header[24]), int(header[25])), std::pair(8, 3));   // 8-bit palette
    // A number without a resource must give a null image. This does not depend on the row and is
    // simply repeated with each.
    QVERIFY(LoadBitmapResource(99999).isNull());
  }

  void programIconIsCompiledIn() { QVERIFY(!LoadIconResource(128).isNull()); }

  // The version is checked twice: as the characters stored in the file, '1' at index 5 and '9' at
  // index 7, and as the numbers ReadExpectedVersion() makes of them. A change to the file or to
  // the parser alone shows up here.
  void versionFileNamesFirmwareOnePointNine() {
    QFile file(program_ + "/VER.bin");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The exact length comes first because at() must not be given an index beyond the end.
    QCOMPARE(bytes.size(), 12);
    QCOMPARE(bytes.at(5), '1');
    QCOMPARE(bytes.at(7), '9');
    const velmora::ExpectedVersion version = velmora::ReadExpectedVersion(program_.toStdString());
    QCOMPARE(int(version.major), 1);
    QCOMPARE(int(version.minor), 9);
  }

  void shippedProfileHoldsTheFactoryConfiguration() {
    QDir configure(program_ + "/Configure");
    // The list must match exactly, so a second .bin file left in Configure fails the test as much
    // as a missing one.
    QCOMPARE(configure.entryList({"*.bin"}, QDir::Files), QStringList{"Profile_1.bin"});
    QFile file(configure.filePath("Profile_1.bin"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(std::size_t(bytes.size()), velmora::kKeymapFileSize);
    velmora::DeviceImage image;
    // The file is copied as raw bytes with no parsing step, so the values read below through
    // KeyEntryValue() and the image's own methods depend on the file having the layout of
    // DeviceImage.
    std::memcpy(image.bytes.data(), bytes.constData(), image.bytes.size());
    // The same index k addresses the key in the image and in kKeys, so both must keep one key
    // order. Every key has to hold its factory entry and be enabled.
    for (std::size_t k = 0; k < velmora::kKeyCount; ++k) {
      QCOMPARE(velmora::KeyEntryValue(image, k), velmora::kKeys[k].factoryEntry);
      QVERIFY(velmora::IsKeyEnabled(image, k));
    }
    // These settings are held to a range, not to one value: light effect 1 to 6, response time 1
    // to 10, report rate at most 3, ends included. The shipped profile may change within these
    // limits without breaking the test.
    QVERIFY(image.LightEffect() >= 1 && image.LightEffect() <= 6);
    QVERIFY(image.ResponseTime() >= 1 && image.ResponseTime() <= 10);
    QVERIFY(image.ReportRate() <= 3);
  }
};

QTEST_MAIN(SkinPicturesTest)
#include "skin_pictures.moc"
