// The desktop launcher hands paths and arguments over as they are: no shell ever reads them.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/qt/app/launch_options.h"
#include "gui/qt/app/qt_launcher.h"

using velmora::gui::QtLauncher;
using velmora::gui::ToPath;

class LauncherTest : public QObject {
  Q_OBJECT
 private slots:
  void programGetsItsArgumentsAndFolderLiterally() {
    QTemporaryDir dir;
    // A program whose own name has a space and shell characters, in a folder of the same kind.
    const QString folder = dir.filePath("my $(touch pwned); folder");
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + "/print args.sh";
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\npwd > \"$0.out\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$0.out\"; done\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));

    QtLauncher launcher;
    const std::vector<std::string> arguments = {"a b", "$(touch pwned)", "x;y", "'q'"};
    QVERIFY(launcher.StartProgram(ToPath(program), arguments, ToPath(folder)));

    QFile out(program + ".out");
    QTRY_VERIFY(out.exists() && out.size() > 0);
    QTRY_COMPARE(ReadLines(out).size(), 5);
    QCOMPARE(ReadLines(out), QStringList({QFileInfo(folder).canonicalFilePath(), "a b", "$(touch pwned)", "x;y", "'q'"}));
    QVERIFY(!QFile::exists(folder + "/pwned"));
    QVERIFY(!QFile::exists(dir.filePath("pwned")));
  }

  void refusesWhatCannotBeOpened() {
    QTemporaryDir dir;
    QtLauncher launcher;
    QVERIFY(!launcher.StartProgram(ToPath(dir.filePath("missing")), {}, {}));
    QVERIFY(!launcher.StartProgram(ToPath(dir.path()), {}, {}));  // a folder is no program
    QVERIFY(!launcher.OpenFile(ToPath(dir.filePath("missing.mp3"))));
    QVERIFY(!launcher.OpenFolder(ToPath(dir.filePath("missing"))));
    // Only web addresses: no files, no programs, no other schemes.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "not a url", ""})
      QVERIFY2(!launcher.OpenUrl(url), url);
  }

 private:
  static QStringList ReadLines(QFile& file) {
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    file.close();
    return lines;
  }
};

QTEST_GUILESS_MAIN(LauncherTest)
#include "app_launcher.moc"
