#pragma once
// What the simulated keyboard keeps in its own memory, in the keyboard's terms (the lighting
// speed is the keyboard-side value; the host's image holds 10 minus it).
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/model/device_image.h"

namespace velmora::sim {

using MacroSlotBytes = std::array<std::uint8_t, image_layout::kMacroSlotSize>;

struct KeyboardMemory {
  std::uint8_t versionMajor = 1;  // a new simulated keyboard has the version VER.bin expects
  std::uint8_t versionMinor = 9;
  std::uint8_t reportRate = 0;
  std::uint8_t responseTime = 1;
  std::uint8_t lightEffect = 1;
  std::uint8_t lightSpeed = 5;  // keyboard-side speed value
  std::uint8_t lightBrightness = 50;
  std::uint8_t lightReserved = 0;
  std::uint8_t lightDirection = 1;
  std::uint8_t gameMode = 0;
  std::array<std::uint8_t, image_layout::kKeyTableSize> keyTable{};
  std::array<std::uint8_t, image_layout::kKeyEnableMaskSize> keyEnableMask{};
  std::array<MacroSlotBytes, image_layout::kMacroSlotCount> macroSlots{};

  bool operator==(const KeyboardMemory&) const = default;
};

// The keyboard as shipped, and what a factory reset returns it to (the firmware version aside):
// the factory key table (entries 126 and 127 zero), every key enabled, empty macro slots,
// lighting effect 1 at keyboard speed 5 and brightness 50 towards the left, report-rate code 0,
// response-time code 1, game mode off.
KeyboardMemory FactoryMemory();

}  // namespace velmora::sim
