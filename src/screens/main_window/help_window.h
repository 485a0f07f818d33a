#pragma once
// The main window's help window: its rows (the maker's home page, the update program, the
// program's version) and the address it shows.
#include <optional>
#include <string>

#include "screens/canvas.h"

namespace velmora::screens {

inline constexpr char kDefaultHomePage[] = "https://www.velmora.com/";
inline constexpr char kHomePageVariable[] = "VELMORA_HOME_PAGE";
inline constexpr char kProgramVersionText[] = "Ver1.9";

// The help window's picture and where its texts go; the first row's text leaves room up to the
// picture's right edge (x 996).
inline constexpr char kHelpWindowPicture[] = "HelpWindow.png";
inline constexpr int kHelpTextX = 850;
inline constexpr int kHelpTextHeight = 15;
inline constexpr int kHelpTextWidth = 996 - 3 - kHelpTextX;

// The maker's home page: `fromEnvironment` (the VELMORA_HOME_PAGE variable) when it holds an http
// or https address with a host, otherwise the built-in address. Only web addresses are taken, so
// the variable cannot make the help row open a file or start a program.
std::string HomePageAddress(const std::optional<std::string>& fromEnvironment);
// The same, with the variable read from the environment.
std::string HomePageAddress();

// The address as the help window's first row shows it: without "http://" or "https://" and a
// final "/", cut short with "…" where it would not fit in kHelpTextWidth. The row still opens
// the whole address.
std::string HelpAddressText(Canvas& canvas, const std::string& address);

// The help window's picture and its three rows of text.
void PaintHelpWindow(Canvas& canvas, const std::string& homePage);

}  // namespace velmora::screens
