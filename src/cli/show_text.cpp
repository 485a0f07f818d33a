/*
 * Prints the host configuration as aligned text: settings, then the key table, then the macros.
 * Values are turned into words where they have one and shown as plain numbers otherwise, so an
 * unexpected stored byte stays visible. Column widths are set on the caller's stream.
 */
#include <cstdio>
#include <iomanip>
#include <string>

#include "cli/macro_view.h"
#include "cli/printable.h"
#include "cli/show_output.h"
#include "core/model/settings.h"

namespace velmora::cli {

namespace {

std::string Hex(const KeyEntry& entry) {
  // Four pairs of digits, three spaces and the final zero need 12 characters, so 16 are enough.
  // The bytes 1, 0, 10 and 255 give "01 00 0A FF".
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02X %02X %02X %02X", entry[0], entry[1], entry[2], entry[3]);
  return buf;
}

// A stored byte other than 0 or 1 is shown as it is: 7 gives "7", not "on".
std::string OnOff(std::uint8_t value) {
  if (value == 0) return "off";
  if (value == 1) return "on";
  return std::to_string(value);
}

std::string SettingText(const DeviceImage& image, Setting setting) {
  const std::uint8_t value = SettingValue(image, setting);
  switch (setting) {
    case Setting::Direction: return DirectionText(value);
    case Setting::GameMode:
    case Setting::WinLock: return OnOff(value);
    case Setting::ResponseTime:
      return std::to_string(value) + " (" + std::to_string(ResponseTimeMilliseconds(value)) + " ms)";
    default: return std::to_string(value);
  }
}

void PrintSettings(std::ostream& out, const DeviceImage& image) {
  out << "settings\n";
  for (const SettingSpec& spec : kSettingSpecs) {
    // setw holds for the next item only, while left stays in force. A name longer than 12 is not
    // cut, it pushes its value to the right.
    out << "  " << std::left << std::setw(12) << spec.name << SettingText(image, spec.setting) << "\n";
  }
}

void PrintKeys(std::ostream& out, const KeyNameTable& names, const std::vector<KeyView>& keys) {
  // These widths must match those of the rows below, or the headings no longer stand over their
  // columns.
  out << "keys\n  " << std::right << std::setw(3) << "key" << "  " << std::left << std::setw(13) << "label"
      << std::setw(13) << "entry" << std::setw(9) << "enabled" << std::setw(9) << "changed" << "action\n";
  for (const KeyView& key : keys) {
    out << "  " << std::right << std::setw(3) << key.index << "  " << std::left << std::setw(13) << key.label
        << std::setw(13) << Hex(key.entry) << std::setw(9) << (key.enabled ? "yes" : "no") << std::setw(9)
        << (key.changed ? "yes" : "no") << ActionText(key, names) << "\n";
  }
}

void PrintMacros(std::ostream& out, const std::vector<MacroView>& macros) {
  out << "macros\n";
  if (macros.empty()) out << "  (none)\n";
  for (const MacroView& macro : macros) {
    out << "  " << std::right << std::setw(2) << macro.index << "  " << Printable(macro.name) << "  loop "
        << (macro.loop.loop ? std::to_string(macro.loop.count) : std::string("off"))
        << (macro.recordDelays ? ", delays recorded" : "") << "\n";
    std::string steps;
    // The separator goes before each step but the first: "A", "B" and "C" give "A | B | C".
    for (const std::string& row : macro.rows) steps += (steps.empty() ? "" : " | ") + row;
    out << "      " << (steps.empty() ? "(no steps)" : steps) << "\n";
  }
}

}  // namespace

// A code without a name falls back to its number, so the result is not empty for unknown values.
std::string DirectionText(std::uint8_t code) {
  if (const auto name = DirectionName(code)) return std::string(*name);
  return std::to_string(code);
}

void PrintShowText(std::ostream& out, const HostState& state, const std::vector<KeyView>& keys) {
  PrintSettings(out, state.config.image);
  PrintKeys(out, state.keyNames, keys);
  PrintMacros(out, ViewOfMacros(state.macros, state.keyNames));
}

}  // namespace velmora::cli
