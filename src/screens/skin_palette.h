#pragma once
// The skin's colours: one dark look with a red accent. The skin generator draws every picture
// with them, and the widgets that are not drawn from pictures (the message boxes) use the same.
#include "screens/canvas.h"

namespace velmora::screens::palette {

inline constexpr Colour kWindow{0x18, 0x18, 0x18};      // window ground
inline constexpr Colour kTitle{0x12, 0x12, 0x12};       // title bars and bottom bars
inline constexpr Colour kColumn{0x20, 0x20, 0x20};      // settings column behind the sections
inline constexpr Colour kPanel{0x26, 0x26, 0x26};       // section bodies (also behind the sliders)
inline constexpr Colour kLine{0x3A, 0x3A, 0x3A};        // borders and separators
inline constexpr Colour kHeaderTop{0x38, 0x38, 0x38};   // section header gradient
inline constexpr Colour kHeaderBottom{0x2C, 0x2C, 0x2C};
inline constexpr Colour kField{0x16, 0x16, 0x16};       // input fields and list grounds
inline constexpr Colour kButton{0x3A, 0x3A, 0x3A};      // neutral buttons
inline constexpr Colour kButtonHot{0x4A, 0x4A, 0x4A};
inline constexpr Colour kAccent{0xE0, 0x24, 0x1B};      // the red accent
inline constexpr Colour kAccentDark{0x9E, 0x16, 0x10};
inline constexpr Colour kAccentLight{0xFF, 0x5A, 0x4E};
inline constexpr Colour kText{0xE6, 0xE6, 0xE6};
inline constexpr Colour kTextDim{0x9A, 0x9A, 0x9A};
inline constexpr Colour kListIconGround{0x6D, 0x6D, 0x6D};  // behind the list icons
inline constexpr Colour kTreeGround{0x1E, 0x1E, 0x1E};      // behind the tree glyphs

}  // namespace velmora::screens::palette
