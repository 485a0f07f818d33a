#pragma once
// The About box: the program icon, its name and version, and an OK button, reached from the main
// window's window menu (the window has no title bar, so that menu is the only way to it).
namespace velmora::screens {

inline constexpr char kAboutCaption[] = "关于 Quorvel";
inline constexpr char kAboutText[] = "Quorvel 1.0 版";
inline constexpr char kAboutOkText[] = "确定";
inline constexpr char kAboutMenuText[] = "关于 Quorvel(&A)...";
inline constexpr int kAboutIconSize = 32;

}  // namespace velmora::screens
