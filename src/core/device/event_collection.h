#pragma once
// On hidraw one opened node is a whole USB interface: the event interface's node also delivers
// the reports of its other top-level collections (system and consumer control, the keyboard).
// Only the reports of its fourth collection are acknowledgements and key events, as on Windows
// where that collection is opened on its own. These pieces pick them out; hidapi_backend.cpp
// puts them around hid_read_timeout.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/device/hid_device.h"

namespace velmora {

// /dev/hidrawN -> /sys/class/hidraw/hidrawN/device/report_descriptor; nothing for other paths.
std::optional<std::filesystem::path> SysfsReportDescriptorPath(const std::string& devicePath);

// The input report ids of the descriptor's fourth top-level collection; empty when there is no
// such collection or its reports carry no id (then every report is taken).
std::vector<std::uint8_t> EventReportIds(std::span<const std::uint8_t> descriptor);

// One raw read into `buffer` waiting at most `timeoutMs`: the byte count, 0 on time-out, -1 on
// failure (hid_read_timeout's contract).
using RawReportRead = std::function<int(std::span<std::uint8_t> buffer, int timeoutMs)>;

// Reads until a report whose id (byte 0) is one of `ids` arrives, or `timeout` has passed; the
// reports of the other collections are skipped. Stores at most the 4 bytes of an event report.
EventRead ReadCollectionEvent(const RawReportRead& read, std::span<const std::uint8_t> ids, EventReport& report,
                              std::chrono::milliseconds timeout);

}  // namespace velmora
