#pragma once
// The help window of the main window: its texts and what its rows open.
#include <QString>

#include "screens/main_window/main_window_screen.h"

namespace velmora::gui {

using screens::kDefaultHomePage;
inline constexpr const char* kHomePageVariable = "VELMORA_HOME_PAGE";
using screens::kProgramVersionText;

// The maker's home page: the VELMORA_HOME_PAGE environment variable when it holds an http or
// https address, otherwise the built-in address. Only web addresses are accepted, so the
// variable cannot make the help row open a file or start a program.
QString HomePageAddress();

// Where the help window writes its texts, and how much room the first row leaves up to the
// picture's right edge (x 996).
using screens::kHelpTextHeight;
using screens::kHelpTextX;
inline constexpr int kHelpTextWidth = 996 - 3 - kHelpTextX;

// The address as the help window's first row shows it: without "http://" or "https://" and a
// final "/", cut short with "…" where it would not fit in kHelpTextWidth. The row still opens
// the whole address.
QString HelpAddressText(const QString& address);

}  // namespace velmora::gui
