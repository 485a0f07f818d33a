#pragma once
// The groups of generated files. Each writes its pictures at the sizes that the windows'
// positions and hit areas need.
#include <QList>

#include "skin_language.h"
#include "writer.h"

namespace skingen {

// The pictures without text go to png/ and serve every language; those with text are drawn in
// each language (skin_language.h).
void DrawMainWindow(Writer& program);       // png/
// main.png, text.png, Config.png
void DrawMainWindowTexts(Writer& program, SkinLanguage& language);
void DrawKeyboard(Writer& program);         // png/kb_BK.png, png/kb_hl.png
void DrawSettingsPanel(Writer& program);    // png/: sections, selector bar, choices, thumb
void DrawSplash(Writer& program);           // png/SplashScreen.png
void DrawKeyAssignment(Writer& program);    // png/Custom/
// Custom/浏览.png, Custom/浏览02.png
void DrawKeyAssignmentTexts(Writer& program, SkinLanguage& language);
void DrawMacroManager(Writer& program);     // png/MacroManagement/
void DrawProfileManager(Writer& program);   // png/Config/
void DrawResources(Writer& resources);      // bitmap_<id>.png, icon_128.png
// hicolor/<size>.png: the icon for the desktop's icon theme, at each size.
void DrawDesktopIcons(Writer& resources, const QList<int>& sizes);
void WriteProgramFiles(Writer& program);    // VER.bin, Configure/Profile_1.bin

}  // namespace skingen
