#pragma once
// Everything the main window shows over its background picture (main.png): the title bar's
// buttons and the help window when it is open, the logo, the keyboard picture with its marks, the
// bottom bar's buttons and texts, and the settings panel.
#include <string>

#include "core/model/configuration.h"
#include "screens/canvas.h"
#include "screens/main_window/main_window_layout.h"
#include "screens/main_window/settings_panel.h"

namespace velmora::screens {

inline constexpr char kMainWindowBackground[] = "main.png";

void PaintMainWindow(Canvas& canvas, const MainWindowState& state, const Configuration& config, const PanelState& panel,
                     const PanelSliderFaces& sliders, const std::string& homePage);

}  // namespace velmora::screens
