#pragma once
// Test helpers that name the regions an apply moves ("game mode", "key table", "slot 17",
// "lighting", ...): which regions two images differ in, what the simulated keyboard holds as an
// image, and which regions a trace of requests wrote.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/model/device_image.h"
#include "core/sim/keyboard_memory.h"

namespace velmora::test {

using Regions = std::set<std::string>;

inline Regions RegionsDiffering(const DeviceImage& a, const DeviceImage& b) {
  const ChangeSet c = CompareRegions(a, b);
  Regions out;
  if (c.gameMode) out.insert("game mode");
  if (c.reportRate) out.insert("report rate");
  if (c.responseTime) out.insert("response time");
  if (c.keyTable) out.insert("key table");
  if (c.keyEnableMask) out.insert("key enable mask");
  for (std::size_t n = 0; n < c.macroSlots.size(); ++n) {
    if (c.macroSlots[n]) out.insert("slot " + std::to_string(n));
  }
  if (c.lighting) out.insert("lighting");
  return out;
}

// What the keyboard holds, in the host's terms (the image keeps 10 minus the keyboard's speed),
// over `base` for the bytes the keyboard does not hold.
inline DeviceImage KeyboardAsImage(const sim::KeyboardMemory& m, DeviceImage base = {}) {
  base.ReportRate() = m.reportRate;
  base.ResponseTime() = m.responseTime;
  base.LightEffect() = m.lightEffect;
  base.LightSpeed() = static_cast<std::uint8_t>(10 - m.lightSpeed);
  base.LightBrightness() = m.lightBrightness;
  base.LightReserved() = m.lightReserved;
  base.LightDirection() = m.lightDirection;
  base.GameMode() = m.gameMode;
  std::ranges::copy(m.keyTable, base.KeyTable().begin());
  std::ranges::copy(m.keyEnableMask, base.KeyEnableMask().begin());
  for (std::size_t n = 0; n < m.macroSlots.size(); ++n) std::ranges::copy(m.macroSlots[n], base.MacroSlot(n).begin());
  DeriveWinLockFromMask(base);
  return base;
}

// The region a trace line "set 00 CC ..." writes; empty for a read or anything else.
inline std::string RegionWrittenBy(const std::string& setLine) {
  if (setLine.rfind("set ", 0) != 0 || setLine.size() < 15) return {};
  const std::string code = setLine.substr(7, 2);
  if (code == "08") return "lighting";
  if (code == "09") return "game mode";
  if (code == "01") return "report rate";
  if (code == "04") return "response time";
  if (code == "0d") return "key table";
  if (code == "0e") return "key enable mask";
  if (code == "11") return "slot " + std::to_string(std::strtoul(setLine.substr(13, 2).c_str(), nullptr, 16));
  if (code == "13") return "factory reset";
  return {};
}

inline Regions RegionsWritten(const std::vector<std::string>& lines) {
  Regions out;
  for (const auto& line : lines) {
    if (auto region = RegionWrittenBy(line); !region.empty()) out.insert(region);
  }
  return out;
}

}  // namespace velmora::test
