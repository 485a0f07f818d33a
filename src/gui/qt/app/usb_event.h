#pragma once
// What a USB hot-plug event from the system's device manager means for the program: the
// keyboard (or, when the event does not say which device it is, possibly the keyboard) arrived
// or went away. Kept apart from the monitor so that it is tested without a device manager.
#include <string_view>

namespace velmora::gui {

enum class UsbChange { None, Arrival, Removal };

struct UsbEvent {
  std::string_view action;     // "add", "remove", "bind", "change", ...
  std::string_view subsystem;  // "usb" for USB devices and their interfaces
  std::string_view devtype;    // "usb_device" for a whole device, "usb_interface" for one interface
  std::string_view product;    // the PRODUCT property: "vendor/product/release" in bare hex
};

// Whole USB devices only (one event per plug); another maker's device is no concern of ours.
UsbChange ClassifyUsbEvent(const UsbEvent& event);

}  // namespace velmora::gui
