#include <cstdio>
#include <iomanip>
#include <string>

#include "cli/macro_view.h"
#include "cli/printable.h"
#include "cli/show_output.h"

namespace velmora::cli {

namespace {

std::string Hex(const KeyEntry& entry) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02X %02X %02X %02X", entry[0], entry[1], entry[2], entry[3]);
  return buf;
}

std::string OnOff(std::uint8_t value) {
  if (value == 0) return "off";
  if (value == 1) return "on";
  return std::to_string(value);
}

void PrintSettings(std::ostream& out, const DeviceImage& image) {
  auto row = [&out](const char* name, const std::string& value) {
    out << "  " << std::left << std::setw(12) << name << value << "\n";
  };
  out << "settings\n";
  row("effect", std::to_string(image.LightEffect()));
  row("speed", std::to_string(image.LightSpeed()));
  row("brightness", std::to_string(image.LightBrightness()));
  row("direction", DirectionText(image.LightDirection()));
  row("gamemode", OnOff(image.GameMode()));
  row("winlock", OnOff(image.WinLock()));
  row("response", std::to_string(image.ResponseTime()) + " (" + std::to_string(2 * image.ResponseTime()) + " ms)");
  row("rate", std::to_string(image.ReportRate()));
}

void PrintKeys(std::ostream& out, const KeyNameTable& names, const std::vector<KeyView>& keys) {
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
    for (const std::string& row : macro.rows) steps += (steps.empty() ? "" : " | ") + row;
    out << "      " << (steps.empty() ? "(no steps)" : steps) << "\n";
  }
}

}  // namespace

std::string DirectionText(std::uint8_t code) {
  switch (static_cast<LightDirectionCode>(code)) {
    case LightDirectionCode::Left: return "left";
    case LightDirectionCode::Right: return "right";
    case LightDirectionCode::Top: return "top";
    case LightDirectionCode::Bottom: return "bottom";
  }
  return std::to_string(code);
}

void PrintShowText(std::ostream& out, const HostState& state, const std::vector<KeyView>& keys) {
  PrintSettings(out, state.config.image);
  PrintKeys(out, state.keyNames, keys);
  PrintMacros(out, ViewOfMacros(state.macros, state.keyNames));
}

}  // namespace velmora::cli
