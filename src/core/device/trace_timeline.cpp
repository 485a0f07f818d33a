/*
 * Parses a trace, timed or not, into exchanges and events. Each usable set line opens an exchange
 * that lasts until the next one; the steps between add pauses or move its end. With sets at 10 and
 * 15 and a last get at 18, the exchanges take 5 and 3 ms.
 */
#include "core/device/trace_timeline.h"

#include <sstream>
#include <string>

#include "core/device/feature_report.h"

namespace velmora {

namespace {

// Stops at the first field that does not parse as hexadecimal and keeps the bytes before it.
std::vector<std::uint8_t> HexBytes(std::istringstream& fields) {
  std::vector<std::uint8_t> bytes;
  for (std::string hex; fields >> hex;) {
    try {
      bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex, nullptr, 16)));
    } catch (...) {
      break;
    }
  }
  return bytes;
}

}  // namespace

bool TracedEvent::IsAcknowledgement() const {
  return bytes.size() > event_layout::kKind && bytes[event_layout::kKind] == event_layout::kKindAck;
}

TraceTimeline ReadTraceTimeline(std::istream& in) {
  TraceTimeline timeline;
  double lastStep = 0;
  auto closeLast = [&](double until) {
    if (!timeline.exchanges.empty()) timeline.exchanges.back().tookMs = until - timeline.exchanges.back().startMs;
  };
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string first;
    if (!(fields >> first)) continue;
    double at = 0;
    std::string tag = first;
    try {
      std::size_t used = 0;
      at = std::stod(first, &used);
      // Only a field that is a number to its last character is a time stamp; otherwise the catch
      // below leaves it as the tag, at time 0.
      if (used != first.size()) throw std::invalid_argument("tag");
      if (!(fields >> tag)) continue;
    } catch (...) {
      at = 0;
    }
    // Events do not move lastStep, so a late one does not lengthen the last exchange.
    if (tag == "event") {
      timeline.events.push_back({at, HexBytes(fields)});
      continue;
    }
    if (tag == "set") {
      const auto bytes = HexBytes(fields);
      if (bytes.size() <= feature_layout::kCommand) continue;
      closeLast(at);
      timeline.exchanges.push_back({bytes[feature_layout::kCommand], at, 0, 0});
      lastStep = at;
      continue;
    }
    if (timeline.exchanges.empty()) continue;
    if (tag == "sleep") {
      long long ms = 0;
      if (fields >> ms) timeline.exchanges.back().pausesMs += ms;
    } else if (tag != "get" && tag != "read" && tag != "write") {
      continue;
    }
    lastStep = at;
  }
  closeLast(lastStep);
  return timeline;
}

}  // namespace velmora
