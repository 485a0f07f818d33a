#pragma once
// What a timed trace (trace_sink.h) shows of a run of exchanges: each command with the time it
// took, set against the fixed pauses the protocol puts after its steps, and the reports that came
// on the event interface meanwhile.
#include <cstdint>
#include <istream>
#include <vector>

namespace velmora {

struct TracedExchange {
  std::uint8_t command = 0;  // byte 1 of its request
  double startMs = 0;        // when its request was sent
  // Until the next request was sent (so the pauses a sequence puts after it count to it); for
  // the last exchange, until its last step.
  double tookMs = 0;
  long long pausesMs = 0;  // the protocol's fixed pauses in that time
};

struct TracedEvent {
  double atMs = 0;
  std::vector<std::uint8_t> bytes;
  bool IsAcknowledgement() const;
};

struct TraceTimeline {
  std::vector<TracedExchange> exchanges;
  std::vector<TracedEvent> events;
};

// Reads a timed trace (a line without its time counts as at 0 ms). Lines that are not trace lines
// are skipped.
TraceTimeline ReadTraceTimeline(std::istream& in);

}  // namespace velmora
