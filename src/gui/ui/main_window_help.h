#pragma once
// The help window of the main window: its texts and what its rows open.
#include <QString>

namespace velmora::gui {

inline constexpr const char* kDefaultHomePage = "https://www.velmora.com/";
inline constexpr const char* kHomePageVariable = "VELMORA_HOME_PAGE";
inline constexpr const char* kProgramVersionText = "Ver1.9";
// The update program beside the executable, started without waiting for it.
inline constexpr const char* kUpdateProgramName = "Velmora_Update.exe";

// The maker's home page: the VELMORA_HOME_PAGE environment variable when it holds an http or
// https address, otherwise the built-in address. Only web addresses are accepted, so the
// variable cannot make the help row open a file or start a program.
QString HomePageAddress();

}  // namespace velmora::gui
