#include "core/device/discovery.h"

#include <map>

#include "core/device/hid_report_descriptor.h"

namespace velmora {

namespace {

// Paths of Windows device interfaces name the interface ("mi_03") and the top-level collection
// ("col04") of the keyboard; there the interfaces are chosen by a plain, case-sensitive substring.
constexpr const char* kConfigurationSubstring = "mi_03";
constexpr const char* kEventSubstring = "ol04";

// Elsewhere (hidraw on Linux, the simulated keyboard) a path names a whole USB interface and
// carries neither. The same two interfaces are then found by what those substrings stand for:
// the configuration interface is USB interface 3, and the event interface is the interface whose
// report descriptor has a fourth top-level collection. hidapi's entries of a path are no count of
// those (they may include nested collections); only where the descriptor is unknown do they
// stand in for it.
constexpr int kConfigurationInterfaceNumber = 3;
constexpr std::size_t kEventCollectionCount = 4;

bool IsWindowsPath(const std::string& path) { return path.starts_with(R"(\\?\)") || path.starts_with(R"(\\.\)"); }

bool IsKeyboard(const HidInterfaceInfo& info) {
  return info.vendorId == kKeyboardVendorId && info.productId == kKeyboardProductId;
}

}  // namespace

std::optional<std::string> FindDeviceInterface(std::span<const HidInterfaceInfo> interfaces,
                                               KeyboardInterface which) {
  std::map<std::string, std::size_t> entriesOfPath;
  std::map<std::string, std::size_t> topLevelOfPath;
  for (const auto& info : interfaces) {
    if (!IsKeyboard(info) || IsWindowsPath(info.path)) continue;
    ++entriesOfPath[info.path];
    if (!info.reportDescriptor.empty() && !topLevelOfPath.contains(info.path)) {
      topLevelOfPath[info.path] = ParseTopLevelCollections(info.reportDescriptor).size();
    }
  }
  auto collectionsOf = [&](const std::string& path) {
    const auto known = topLevelOfPath.find(path);
    return known != topLevelOfPath.end() ? known->second : entriesOfPath[path];
  };
  for (const auto& info : interfaces) {
    if (!IsKeyboard(info)) continue;
    bool match = false;
    if (IsWindowsPath(info.path)) {
      const char* substring = which == KeyboardInterface::Configuration ? kConfigurationSubstring : kEventSubstring;
      match = info.path.find(substring) != std::string::npos;
    } else if (which == KeyboardInterface::Configuration) {
      match = info.interfaceNumber == kConfigurationInterfaceNumber;
    } else {
      match = collectionsOf(info.path) >= kEventCollectionCount;
    }
    if (match) return info.path;
  }
  return std::nullopt;
}

}  // namespace velmora
