#pragma once
// Finding the keyboard's two interfaces in an enumeration: a pure function, tested with fixtures.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/device/hid_device.h"

namespace velmora {

inline constexpr std::uint16_t kKeyboardVendorId = 0x04D9;
inline constexpr std::uint16_t kKeyboardProductId = 0xA123;

enum class KeyboardInterface {
  Configuration,  // feature and bulk reports: USB interface 3 ("mi_03" in a Windows path)
  Event,          // acknowledgements and key events: top-level collection 4 ("ol04")
};

// The path of the first matching interface in enumeration order, or nothing. With two keyboards
// attached, the first one's interface wins for each kind (the two may belong to different ones).
std::optional<std::string> FindDeviceInterface(std::span<const HidInterfaceInfo> interfaces,
                                               KeyboardInterface which);

}  // namespace velmora
