/*
 * Parses a comma-separated fault list such as "no-ack,garble=2" into the simulated keyboard's
 * settings. Items apply from left to right, so a repeated name keeps its last value. The first
 * item that is not understood ends the parse with nothing returned and `error` set; on success
 * `error` is left as it was.
 */
#include "core/sim/fault_spec.h"

#include <charconv>

namespace velmora::sim {

namespace {

std::optional<long> Number(std::string_view text, long min, long max) {
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: from_chars stops at the "x" of "5x" without an error, so
  // the end is compared too. Empty text is an error, which refuses "garble" and "garble=" alike.
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
  return value;
}

}  // namespace

std::optional<SimulatedKeyboard::Faults> ParseFaults(std::string_view text, std::string& error) {
  SimulatedKeyboard::Faults faults;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    // Empty items are skipped, so doubled or trailing commas do no harm.
    if (item.empty()) continue;
    const std::size_t eq = item.find('=');
    const std::string_view name = item.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1);
    const bool hasValue = eq != std::string_view::npos;
    std::optional<long> n;
    if (name == "no-ack" && !hasValue) {
      faults.noAck = true;
      continue;
    }
    // The name and its range are tested together, so "ack-delay=60001" matches no branch and ends
    // in the error below.
    if (name == "ack-delay" && (n = Number(value, 0, 60000))) {
      faults.ackDelay = std::chrono::milliseconds(*n);
    } else if (name == "event-before-ack" && (n = Number(value, 0, 255))) {
      faults.keyEventBeforeAck = static_cast<std::uint8_t>(*n);
    } else if (name == "event-length" && (n = Number(value, 1, 4))) {
      faults.eventReportLength = static_cast<std::size_t>(*n);
    } else if (name == "garble" && (n = Number(value, 0, 1000000))) {
      faults.corruptRequests = static_cast<int>(*n);
    } else if (name == "unplug-after" && (n = Number(value, 0, 1000000))) {
      faults.unplugAfterRequests = static_cast<int>(*n);
    } else if (name == "lose-ack" && (n = Number(value, 0, 1000000))) {
      faults.loseAck = static_cast<int>(*n);
    } else {
      error = "'" + std::string(item) +
              "' is not a fault (no-ack, lose-ack=N, ack-delay=MS, event-before-ack=BYTE, event-length=1..4, "
              "garble=N, unplug-after=N)";
      return std::nullopt;
    }
  }
  return faults;
}

}  // namespace velmora::sim
