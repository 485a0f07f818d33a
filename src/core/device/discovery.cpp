#include "core/device/discovery.h"

#include <map>

namespace velmora {

namespace {

// Paths of Windows device interfaces name the interface ("mi_03") and the top-level collection
// ("col04") of the keyboard; there the interfaces are chosen by a plain, case-sensitive substring.
constexpr const char* kConfigurationSubstring = "mi_03";
constexpr const char* kEventSubstring = "ol04";

// Elsewhere (hidraw on Linux, the simulated keyboard) a path names a whole USB interface and
// carries neither. The same two interfaces are then found by what those substrings stand for:
// the configuration interface is USB interface 3, and the event interface is the interface that
// has a fourth top-level collection (hidapi lists one entry per top-level collection, in
// descriptor order, all with the interface's path).
constexpr int kConfigurationInterfaceNumber = 3;
constexpr int kEventCollectionCount = 4;

bool IsWindowsPath(const std::string& path) { return path.starts_with(R"(\\?\)") || path.starts_with(R"(\\.\)"); }

bool IsKeyboard(const HidInterfaceInfo& info) {
  return info.vendorId == kKeyboardVendorId && info.productId == kKeyboardProductId;
}

}  // namespace

std::optional<std::string> FindDeviceInterface(std::span<const HidInterfaceInfo> interfaces,
                                               KeyboardInterface which) {
  std::map<std::string, int> collectionsOfPath;
  for (const auto& info : interfaces) {
    if (IsKeyboard(info) && !IsWindowsPath(info.path)) ++collectionsOfPath[info.path];
  }
  for (const auto& info : interfaces) {
    if (!IsKeyboard(info)) continue;
    bool match = false;
    if (IsWindowsPath(info.path)) {
      const char* substring = which == KeyboardInterface::Configuration ? kConfigurationSubstring : kEventSubstring;
      match = info.path.find(substring) != std::string::npos;
    } else if (which == KeyboardInterface::Configuration) {
      match = info.interfaceNumber == kConfigurationInterfaceNumber;
    } else {
      match = collectionsOfPath[info.path] >= kEventCollectionCount;
    }
    if (match) return info.path;
  }
  return std::nullopt;
}

}  // namespace velmora
