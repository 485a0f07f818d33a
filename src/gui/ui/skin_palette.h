#pragma once
// The skin's colours: one dark look with a red accent. The skin generator draws every picture
// with them, and the widgets that are not drawn from pictures (the message boxes) use the same.
#include <QRgb>

namespace velmora::gui::palette {

inline constexpr QRgb kWindow = qRgb(0x18, 0x18, 0x18);      // window ground
inline constexpr QRgb kTitle = qRgb(0x12, 0x12, 0x12);       // title bars and bottom bars
inline constexpr QRgb kColumn = qRgb(0x20, 0x20, 0x20);      // settings column behind the sections
inline constexpr QRgb kPanel = qRgb(0x26, 0x26, 0x26);       // section bodies (also behind the sliders)
inline constexpr QRgb kLine = qRgb(0x3A, 0x3A, 0x3A);        // borders and separators
inline constexpr QRgb kHeaderTop = qRgb(0x38, 0x38, 0x38);   // section header gradient
inline constexpr QRgb kHeaderBottom = qRgb(0x2C, 0x2C, 0x2C);
inline constexpr QRgb kField = qRgb(0x16, 0x16, 0x16);       // input fields and list grounds
inline constexpr QRgb kButton = qRgb(0x3A, 0x3A, 0x3A);      // neutral buttons
inline constexpr QRgb kButtonHot = qRgb(0x4A, 0x4A, 0x4A);
inline constexpr QRgb kAccent = qRgb(0xE0, 0x24, 0x1B);      // the red accent
inline constexpr QRgb kAccentDark = qRgb(0x9E, 0x16, 0x10);
inline constexpr QRgb kAccentLight = qRgb(0xFF, 0x5A, 0x4E);
inline constexpr QRgb kText = qRgb(0xE6, 0xE6, 0xE6);
inline constexpr QRgb kTextDim = qRgb(0x9A, 0x9A, 0x9A);
inline constexpr QRgb kListIconGround = qRgb(0x6D, 0x6D, 0x6D);  // behind the list icons
inline constexpr QRgb kTreeGround = qRgb(0x1E, 0x1E, 0x1E);      // behind the tree glyphs

}  // namespace velmora::gui::palette
