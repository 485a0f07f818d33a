/*
 * Sorts a hot-plug event by three tests in turn: a whole USB device, possibly the keyboard, and an
 * action of "add" or "remove". Whatever fails a test is None.
 */
#include "gui/qt/app/usb_event.h"

#include <charconv>
#include <cstdint>

namespace velmora::gui {
namespace {

constexpr std::uint32_t kKeyboardVendor = 0x04D9;
constexpr std::uint32_t kKeyboardProduct = 0xA123;

bool ParseHex(std::string_view text, std::uint32_t& value) {
  if (text.empty()) return false;
  // The whole text must be digits: "4d9" gives 0x4D9, while "0x4d9" stops at the "x" and is
  // refused, as is a value beyond 32 bits.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return error == std::errc() && end == text.data() + text.size();
}

// PRODUCT is "4d9/a123/100": vendor, product and release number in hexadecimal. An event
// without it (or with one that cannot be read) may be the keyboard's.
bool MayBeTheKeyboard(std::string_view product) {
  const auto first = product.find('/');
  if (first == std::string_view::npos) return true;
  const auto second = product.find('/', first + 1);
  std::uint32_t vendor = 0;
  std::uint32_t id = 0;
  if (!ParseHex(product.substr(0, first), vendor)) return true;
  // In "4d9/a123/100" the slashes are at 3 and 8, so 8 - 3 - 1 = 4 characters, "a123", are read.
  // Without a second slash the rest of the text is the product.
  if (!ParseHex(product.substr(first + 1, second == std::string_view::npos ? std::string_view::npos
                                                                             : second - first - 1),
                id))
    return true;
  return vendor == kKeyboardVendor && id == kKeyboardProduct;
}

}  // namespace

UsbChange ClassifyUsbEvent(const UsbEvent& event) {
  if (event.subsystem != "usb" || event.devtype != "usb_device") return UsbChange::None;
  if (!MayBeTheKeyboard(event.product)) return UsbChange::None;
  if (event.action == "add") return UsbChange::Arrival;
  if (event.action == "remove") return UsbChange::Removal;
  return UsbChange::None;
}

}  // namespace velmora::gui
