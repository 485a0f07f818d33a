// skingen: draws every skin picture of the program and its bitmap resources, and writes the data
// files shipped beside the executable. Run by the build:
//   skingen PROGRAM_DIR RESOURCE_DIR [ICON_SIZE...]
// PROGRAM_DIR receives png/ (with Config/, Custom/, MacroManagement/, and in <code>/ the pictures
// with text of every language but the program's own), Configure/Profile_1.bin and VER.bin;
// RESOURCE_DIR receives bitmap_<id>.png and icon_128.png, compiled into the program, and
// hicolor/<size>.png, the desktop icon at each size given, which is installed.
#include <cstdio>

#include <QGuiApplication>

#include "pictures.h"
#include "screens/text/texts.h"
#include "skin_language.h"
#include "writer.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QStringList args = app.arguments();
  QList<int> iconSizes;
  for (qsizetype i = 3; i < args.size(); ++i) {
    bool ok = false;
    const int size = args[i].toInt(&ok);
    if (!ok || size < 8 || size > 1024) args.clear();
    iconSizes << size;
  }
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: skingen PROGRAM_DIR RESOURCE_DIR [ICON_SIZE...]\n");
    return 2;
  }
  skingen::Writer program(args[1]);
  skingen::Writer resources(args[2]);
  skingen::DrawMainWindow(program);
  skingen::DrawKeyboard(program);
  skingen::DrawSettingsPanel(program);
  skingen::DrawSplash(program);
  skingen::DrawKeyAssignment(program);
  skingen::DrawMacroManager(program);
  skingen::DrawProfileManager(program);
  QStringList overflows;
  for (const std::string& code : velmora::screens::AvailableLanguages()) {
    skingen::SkinLanguage language(code);
    skingen::DrawMainWindowTexts(program, language);
    skingen::DrawKeyAssignmentTexts(program, language);
    overflows << language.overflows();
  }
  skingen::WriteProgramFiles(program);
  skingen::DrawResources(resources);
  skingen::DrawDesktopIcons(resources, iconSizes);
  for (const skingen::Writer* writer : {&program, &resources}) {
    for (const QString& error : writer->errors()) std::fprintf(stderr, "skingen: %s\n", qPrintable(error));
  }
  for (const QString& overflow : overflows) {
    std::fprintf(stderr, "skingen: a text does not fit: %s\n", qPrintable(overflow));
  }
  if (!program.ok() || !resources.ok() || !overflows.isEmpty()) return 1;
  std::printf("skingen: %d program files, %d resources\n", program.written(), resources.written());
  return 0;
}
