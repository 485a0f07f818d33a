#pragma once
// The program's name as its windows show it (the desktop entry's name, the main window's title
// and the caption of its messages).
namespace velmora::screens {

inline constexpr char kProgramName[] = VELMORA_APP_NAME;

}  // namespace velmora::screens
