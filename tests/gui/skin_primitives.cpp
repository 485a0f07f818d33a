// The skin primitives on real PNG files: pictures are copied opaque with their own colours and
// palettes, missing files draw nothing, names match without regard to case, and a file replaced
// on disk is seen at the next draw even with the picture cache on.
#include <ctime>

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include "gui/qt/ui/skin_draw.h"
#include "gui/qt/ui/skin_frame.h"
#include "gui/qt/ui/skin_image.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#endif

using namespace velmora::gui;

namespace {

// Alpha is 0xFF in both constants because pixel() on an RGB32 image returns opaque colours;
// without it the comparisons would fail.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kGrey = 0xFF404040;

// The surface the tests draw on. A known fill colour makes pixels that were not touched
// recognisable afterwards.
QImage Canvas(int w, int h, QRgb fill = kWhite, QImage::Format format = QImage::Format_RGB32) {
  QImage image(w, h, format);
  image.fill(fill);
  return image;
}

QImage Solid(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// One palette colour everywhere: two such files of one size differ only in their palette bytes,
// so their file sizes are equal too.
QImage OneColour(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_Indexed8);
  image.setColorTable({colour});
  // For an indexed image fill() takes a palette index, not a colour; 0 selects the single entry
  // set above.
  image.fill(0);
  return image;
}

// A skinned window as the program's windows are: the presenter blits the last frame.
class SkinWindow : public QWidget {
 public:
  SkinWindow() : presenter(this) {}
  SkinPresenter presenter;

 protected:
  // Hands painting to the presenter; through this the tests that call grab() see the presenter's
  // picture as the window shows it.
  void paintEvent(QPaintEvent* event) override { presenter.Paint(event); }
};

}  // namespace

// Most tests follow one path: save a PNG into dir_, draw or load it through the skin functions,
// then compare single pixels. They share that folder and the process-wide picture cache, so init()
// and cleanup() reset both around every data row.
class SkinPrimitivesTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // A failed save marks the test as failed, but QVERIFY returns from this helper and not from the
  // test that called it.
  void Save(const QImage& image, const QString& name) { QVERIFY(image.save(Path(name), "PNG")); }

 private slots:
  void init() {
    QVERIFY(dir_.isValid());
    SetSkinCacheEnabled(true);
    // Tests and rows reuse names such as main.png and kb_hl.png in the same folder, so a picture
    // cached by an earlier one must not be met again.
    ClearSkinCache();
  }
  void cleanup() {
    // This removes the folder itself along with its files, so it is made again at the same path
    // for the next test.
    QDir(dir_.path()).removeRecursively();
    QDir().mkpath(dir_.path());
    SetSkinCacheEnabled(true);
  }

  // In a premultiplied image colours are stored multiplied by alpha, so an alpha value carried
  // over from the file would also damage the colour. That is why this format is tested beside
  // plain RGB32.
  void alphaIsIgnoredAndColourKept_data() {
    QTest::addColumn<int>("targetFormat");
    QTest::newRow("rgb32 back buffer") << int(QImage::Format_RGB32);
    QTest::newRow("premultiplied back buffer") << int(QImage::Format_ARGB32_Premultiplied);
  }
  void alphaIsIgnoredAndColourKept() {
    QFETCH(int, targetFormat);
    QImage file(4, 1, QImage::Format_ARGB32);
    file.setPixel(0, 0, qRgba(0, 0, 0, 0));        // transparent black
    // The telling pixel: blending would leave the target white and premultiplying would turn it
    // black. Only a copy that drops the alpha gives red.
    file.setPixel(1, 0, qRgba(255, 0, 0, 0));      // transparent red
    file.setPixel(2, 0, qRgba(0, 255, 0, 128));    // half transparent green
    file.setPixel(3, 0, qRgba(0, 0, 255, 255));    // opaque blue
    Save(file, "alpha.png");
    // Reads the file back with plain Qt to prove that the alpha and the colour under it survived
    // saving; without that the checks below would show nothing about ignoring alpha.
    const QImage raw(Path("alpha.png"));
    QVERIFY2(raw.hasAlphaChannel() && raw.pixel(1, 0) == qRgba(255, 0, 0, 0), "the file keeps its alpha");

    // Two pixels wider than the picture, which is drawn at x = 1: file pixel x lands on x + 1, and
    // columns 0 and 5 must stay white.
    QImage target = Canvas(6, 1, kWhite, QImage::Format(targetFormat));
    {
      QPainter dc(&target);
      DrawSkinImage(dc, dir_.path(), "alpha.png", 1, 0);
    }
    QCOMPARE(target.pixel(0, 0), kWhite);
    QCOMPARE(target.pixel(1, 0), qRgb(0, 0, 0));
    QCOMPARE(target.pixel(2, 0), qRgb(255, 0, 0));
    QCOMPARE(target.pixel(3, 0), qRgb(0, 255, 0));
    QCOMPARE(target.pixel(4, 0), qRgb(0, 0, 255));
    QCOMPARE(target.pixel(5, 0), kWhite);

    const SkinImage loaded = LoadSkinImage(Path("alpha.png"));
    // The alpha is ignored in drawing, yet the loaded image still reports that the file had it,
    // and its 32 bits.
    QVERIFY(loaded.hasAlpha);
    QCOMPARE(loaded.bitsPerPixel, 32);
  }

  void palettePictureKeepsItsPalette() {
    QImage file(3, 1, QImage::Format_Indexed8);
    file.setColorTable({qRgb(200, 10, 30), qRgba(10, 200, 30, 0), qRgb(1, 2, 3)});
    // The pixels use entries 1, 0, 2 and not 0, 1, 2, so a mix-up between pixel position and
    // palette index would change the result. The first pixel takes the entry whose alpha is 0.
    file.setPixel(0, 0, 1);
    file.setPixel(1, 0, 0);
    file.setPixel(2, 0, 2);
    Save(file, "palette.png");
    QImageReader reader(Path("palette.png"));
    // Makes sure the file really was saved with a palette; a file stored as RGB would pass the
    // colour checks without testing any palette handling.
    QCOMPARE(reader.imageFormat(), QImage::Format_Indexed8);

    QImage target = Canvas(3, 1);
    {
      QPainter dc(&target);
      DrawSkinImage(dc, dir_.path(), "palette.png", 0, 0);
    }
    QCOMPARE(target.pixel(0, 0), qRgb(10, 200, 30));  // palette entry alpha dropped, colour kept
    QCOMPARE(target.pixel(1, 0), qRgb(200, 10, 30));
    QCOMPARE(target.pixel(2, 0), qRgb(1, 2, 3));
    QCOMPARE(LoadSkinImage(Path("palette.png")).bitsPerPixel, 8);
  }

  void missingOrBrokenFileDrawsNothing_data() {
    QTest::addColumn<bool>("cache");
    QTest::newRow("cache on") << true;
    QTest::newRow("cache off") << false;
  }
  void missingOrBrokenFileDrawsNothing() {
    QFETCH(bool, cache);
    SetSkinCacheEnabled(cache);
    // This file exists and its name resolves, so it fails only in decoding. The calls below add
    // the other ways to fail: no such file, no such folder, and a missing file for the partial
    // copy.
    QFile broken(Path("broken.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture at all");
    broken.close();

    const QImage before = Canvas(8, 8, kGrey);
    QImage target = before;
    {
      QPainter dc(&target);
      DrawSkinImage(dc, dir_.path(), "absent.png", 0, 0);
      DrawSkinImage(dc, dir_.path(), "broken.png", 0, 0);
      DrawSkinImage(dc, dir_.path() + "/no-such-folder", "absent.png", 0, 0);
      DrawSkinImagePart(dc, Path("absent.png"), 0, 0, 4, 4, 0, 0);
    }
    // The whole image is compared, so even one changed pixel shows.
    QCOMPARE(target, before);
    const SkinImage missing = LoadSkinImage(Path("absent.png"));
    QVERIFY(missing.isNull());
    // Width and height of a null image read as 0, so a caller can ask for them without checking
    // isNull() first.
    QCOMPARE(missing.width(), 0);
    QCOMPARE(missing.height(), 0);
    QVERIFY(LoadSkinImage(Path("broken.png")).isNull());
  }

  void namesMatchWithoutRegardToCase_data() {
    QTest::addColumn<bool>("cache");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");
    QTest::newRow("kb_bk names kb_BK") << true << "kb_BK.png" << "kb_bk.png" << true;
    QTest::newRow("disable names Disable") << true << "Disable.png" << "disable.png" << true;
    QTest::newRow("upper-case extension") << false << "enable.png" << "Enable.PNG" << true;
    QTest::newRow("Chinese name, cache off") << false << "灯光选项条.png" << "灯光选项条.png" << true;
    // The counterpart to the matches: ignoring case must not turn into accepting a similar name.
    QTest::newRow("different name") << true << "kb_BK.png" << "kb_hl.png" << false;
  }
  void namesMatchWithoutRegardToCase() {
    QFETCH(bool, cache);
    QFETCH(QString, stored);
    QFETCH(QString, asked);
    QFETCH(bool, found);
    SetSkinCacheEnabled(cache);
    // The three channels differ, so swapped red and blue would be noticed as well.
    Save(Solid(2, 2, qRgb(9, 99, 199)), stored);

    QCOMPARE(!LoadSkinImage(Path(asked)).isNull(), found);
    QImage target = Canvas(2, 2);
    {
      QPainter dc(&target);
      DrawSkinImage(dc, dir_.path(), asked, 0, 0);
    }
    QCOMPARE(target.pixel(1, 1), found ? qRgb(9, 99, 199) : kWhite);
    // The resolved path carries the spelling on disk, not the one asked for: kb_bk.png resolves to
    // kb_BK.png.
    if (found) QCOMPARE(ResolveSkinPath(Path(asked)), Path(stored));
  }

  // The two rows differ in how old the folder's last change looks at the moment of the miss, since
  // a remembered listing may be judged by that time.
  void fileCreatedAfterAMissIsFound_data() {
    QTest::addColumn<bool>("folderUnchangedForAWhile");
    QTest::newRow("folder just changed") << false;
    QTest::newRow("folder unchanged for a minute") << true;
  }
  void fileCreatedAfterAMissIsFound() {
    // A lookup that found nothing must not hide a file that appears afterwards.
    QFETCH(bool, folderUnchangedForAWhile);
    Save(Solid(1, 1, qRgb(1, 1, 1)), "other.png");
#ifdef Q_OS_UNIX
    if (folderUnchangedForAWhile) {
      // Has to come after other.png is saved, because creating a file sets the folder's
      // modification time to now. Both access and modification time go back 60 seconds. Outside
      // Unix this step is left out and both rows run alike.
      const timespec aMinuteAgo{std::time(nullptr) - 60, 0};
      const timespec times[2] = {aMinuteAgo, aMinuteAgo};
      QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(dir_.path()).constData(), times, 0), 0);
    }
#endif
    QVERIFY(LoadSkinImage(Path("kb_hl.png")).isNull());
    // Saved in upper case and asked for in lower case, so the second lookup must notice the new
    // file and also match its name without regard to case.
    Save(Solid(1, 1, qRgb(1, 1, 1)), "KB_HL.png");
    QVERIFY(!LoadSkinImage(Path("kb_hl.png")).isNull());
  }

  // Each row leaves a different trace: another file under the old name, a later modification time,
  // or other picture dimensions.
  void replacedFileIsDrawnAnew_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("renamed over the old file") << "rename";
    QTest::newRow("rewritten in place, later") << "rewrite";
    QTest::newRow("rewritten in place, other size") << "resize";
  }
  void replacedFileIsDrawnAnew() {
    QFETCH(QString, how);
    Save(OneColour(4, 4, qRgb(255, 0, 0)), "button.png");
    const qint64 oldSize = QFileInfo(Path("button.png")).size();
    // This load puts the red picture into the cache. Without it the draw at the end would be the
    // first decoding and would prove nothing about replaced files.
    QCOMPARE(LoadSkinImage(Path("button.png")).pixels.pixel(0, 0), qRgb(255, 0, 0));

    if (how == "rename") {
      Save(OneColour(4, 4, qRgb(0, 0, 255)), "button.tmp.png");
      // On Unix std::rename() replaces an existing target in one step, whereas QFile::rename()
      // refuses when the target exists.
      QVERIFY(std::rename(QFile::encodeName(Path("button.tmp.png")).constData(),
                          QFile::encodeName(Path("button.png")).constData()) == 0);
    } else if (how == "rewrite") {
      const QDateTime before = QFileInfo(Path("button.png")).lastModified();
      Save(OneColour(4, 4, qRgb(0, 0, 255)), "button.png");
      // An editor saving a second later leaves a later modification time.
      QFile file(Path("button.png"));
      QVERIFY(file.open(QIODevice::ReadWrite));
      // Set after the save, which writes a time of its own. Two saves in quick succession could
      // otherwise carry the same time and, with equal sizes, look like one unchanged file.
      QVERIFY(file.setFileTime(before.addSecs(1), QFileDevice::FileModificationTime));
    } else {
      Save(OneColour(5, 4, qRgb(0, 0, 255)), "button.png");
    }
    // Confirms that the size gives no hint in the first two cases, so the change has to be noticed
    // by something else.
    if (how != "resize") QCOMPARE(QFileInfo(Path("button.png")).size(), oldSize);
    QImage target = Canvas(4, 4);
    {
      QPainter dc(&target);
      DrawSkinImage(dc, dir_.path(), "button.png", 0, 0);
    }
    QCOMPARE(target.pixel(0, 0), qRgb(0, 0, 255));
  }

  void cacheDecodesAFileOnce_data() {
    QTest::addColumn<bool>("cache");
    QTest::newRow("cache on") << true;
    QTest::newRow("cache off") << false;
  }
  void cacheDecodesAFileOnce() {
    QFETCH(bool, cache);
    SetSkinCacheEnabled(cache);
    QCOMPARE(SkinCacheEnabled(), cache);
    Save(Solid(3, 3, qRgb(5, 6, 7)), "main.png");
    // Stays alive until the comparison, so its memory cannot be freed and given to the second
    // image, which would make the addresses equal by chance.
    const SkinImage first = LoadSkinImage(Path("main.png"));
    const SkinImage second = LoadSkinImage(Path("main.png"));
    QCOMPARE(first.pixels, second.pixels);
    // A cache hit hands out the same decoded pixels; without the cache each load decodes anew.
    QCOMPARE(first.pixels.constBits() == second.pixels.constBits(), cache);
  }

  void partCopiesRectangleToOriginPlusCorner() {
    // Each pixel gets a colour of its own from its position, at most 5 * 40 = 200, so a wrong
    // offset shows up as a wrong colour.
    QImage file(6, 6, QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) file.setPixel(x, y, qRgb(x * 40, y * 40, 0));
    Save(file, "kb_hl.png");
    QImage target = Canvas(20, 20, kGrey);
    {
      QPainter dc(&target);
      // The numbers are left 2, top 1, right 4, bottom 3, then the origin (10, 10). File pixel (x,
      // y) goes to (10 + x, 10 + y), so two by two pixels land on columns 12 and 13, rows 11 and
      // 12.
      DrawSkinImagePart(dc, Path("kb_hl.png"), 2, 1, 4, 3, 10, 10);  // right and bottom exclusive
    }
    // File pixel (2, 1) is (80, 40, 0), and (3, 2) on the next line is (120, 80, 0). The three
    // grey checks lie just right of, below and left of the copied part.
    QCOMPARE(target.pixel(12, 11), qRgb(80, 40, 0));
    QCOMPARE(target.pixel(13, 12), qRgb(120, 80, 0));
    QCOMPARE(target.pixel(14, 11), kGrey);
    QCOMPARE(target.pixel(12, 13), kGrey);
    QCOMPARE(target.pixel(11, 11), kGrey);
  }

  void textHasNoBackgroundBox() {
    QImage target = Canvas(120, 30, qRgb(0x35, 0x35, 0x35));
    {
      QPainter dc(&target);
      // Back colour 0x020EEF (red) must not show anywhere.
      DrawSkinText(dc, QStringLiteral("保存 Save"), 2, 5, 0x020EEF, 0xFFFFFF, 15);
    }
    int lit = 0;
    for (int y = 0; y < target.height(); ++y) {
      for (int x = 0; x < target.width(); ++x) {
        const QRgb p = target.pixel(x, y);
        // White text on grey 0x35 has nearly equal channels even at smoothed edges, while the back
        // colour has red 239 against green 14. The margin of 40 allows small differences between
        // channels.
        QVERIFY2(!(qRed(p) > qGreen(p) + 40), "no back-colour pixel");
        // The background has a grey value of 53 and is not counted; only pixels brighter than 128
        // are taken as text.
        if (qGray(p) > 0x80) ++lit;
      }
    }
    QVERIFY2(lit > 20, "the text itself is drawn");
    // Everything stays inside the text's cell: nothing above y = 5 or below 5 + 15.
    for (int x = 0; x < target.width(); ++x) {
      // Row 4 is directly above the cell, which covers rows 5 to 19. Row 21 is checked below it,
      // which leaves row 20 as slack.
      QCOMPARE(target.pixel(x, 4), qRgb(0x35, 0x35, 0x35));
      QCOMPARE(target.pixel(x, 21), qRgb(0x35, 0x35, 0x35));
    }
  }

  void skinFontHasTheCellHeightAndChineseGlyphs() {
    for (const int height : {13, 15, 18}) {
      const QFont font = SkinFont(SkinFace::Hei, height);
      const int cell = QFontMetrics(font).height();
      // The font may come out up to two pixels lower than asked, but never higher: for 15 the cell
      // may be 13, 14 or 15.
      QVERIFY2(cell <= height && cell >= height - 2, qPrintable(QString("cell %1 for %2").arg(cell).arg(height)));
    }
    // QFontInfo names the font actually used, whereas the QFont itself would repeat the requested
    // family. The test therefore needs one of the listed fonts on the machine that runs it.
    const QFontInfo info(SkinFont(SkinFace::Hei, 15));
    const QStringList cjk = {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Source Han Sans SC", "Droid Sans Fallback",
                             "黑体", "SimHei", "Microsoft YaHei"};
    QVERIFY2(cjk.contains(info.family()), qPrintable("resolved to " + info.family()));
  }

  void frameComposesOverTheBasePictureAndReachesTheWindow() {
    Save(Solid(40, 30, qRgb(30, 30, 30)), "main.png");
    Save(Solid(5, 5, qRgb(200, 0, 0)), "logo.png");
    SkinWindow window;
    window.resize(40, 30);
    window.show();
    // The window has to be on screen before its contents are grabbed below.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The order is begin, draw on frame.dc(), end. The base picture sets the skin size already at
    // the beginning, and the finished picture is checked after EndSkinFrame().
    SkinFrame frame = BeginSkinFrame(window.presenter, dir_.path(), "main.png");
    QCOMPARE(window.presenter.skinSize(), QSize(40, 30));
    DrawSkinImage(frame.dc(), dir_.path(), "logo.png", 10, 10);
    EndSkinFrame(frame);

    // The logo covers 10 to 14 in both directions, so (12, 12) lies inside it and (2, 2) shows the
    // base. The same two points are checked in the presenter's picture and in the window, so a
    // fault in painting can be told from one in composing.
    QCOMPARE(window.presenter.picture().pixel(12, 12), qRgb(200, 0, 0));
    QCOMPARE(window.presenter.picture().pixel(2, 2), qRgb(30, 30, 30));
    const QImage shown = window.grab().toImage();
    QCOMPARE(shown.pixel(12, 12), qRgb(200, 0, 0));
    QCOMPARE(shown.pixel(2, 2), qRgb(30, 30, 30));

    // Drawing straight on the picture on screen between two frames.
    {
      // The block ends the direct painter before the picture is read. No new frame is begun, so
      // the red pixel has to reach both the stored picture and the window by this route alone.
      SkinDirectPainter direct(window.presenter, QRect(0, 0, 4, 4));
      DrawSkinImage(direct.dc(), dir_.path(), "logo.png", 0, 0);
    }
    QCOMPARE(window.presenter.picture().pixel(1, 1), qRgb(200, 0, 0));
    QCOMPARE(window.grab().toImage().pixel(1, 1), qRgb(200, 0, 0));
  }

  void frameWithoutBasePictureLeavesTheWindowAsItWas() {
    Save(Solid(10, 10, qRgb(30, 30, 30)), "main.png");
    SkinWindow window;
    SkinFrame first = BeginSkinFrame(window.presenter, dir_.path(), "main.png");
    EndSkinFrame(first);

    // The cache is on and has seen main.png, so the removed file must be noticed and not served
    // from memory.
    QVERIFY(QFile::remove(Path("main.png")));
    SkinFrame frame = BeginSkinFrame(window.presenter, dir_.path(), "main.png");
    QVERIFY(frame.isNull());
    // The skin size falls to 0 by 0 while the picture checked below stays 10 by 10: the two do not
    // go together after a failed begin.
    QCOMPARE(window.presenter.skinSize(), QSize(0, 0));
    QVERIFY(!frame.dc().isActive());
    DrawSkinText(frame.dc(), "x", 0, 0, 0, 0xFFFFFF, 15);  // silently nothing
    // Ending a null frame must be harmless, so callers can run the usual begin, draw, end sequence
    // without a check; the last good picture stays in place.
    EndSkinFrame(frame);
    QCOMPARE(window.presenter.picture().size(), QSize(10, 10));
    QCOMPARE(window.presenter.picture().pixel(5, 5), qRgb(30, 30, 30));
  }
};

QTEST_MAIN(SkinPrimitivesTest)
#include "skin_primitives.moc"
