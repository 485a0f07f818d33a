#pragma once
// The clock seam of the keyboard protocol: every fixed pause between the steps of an exchange
// (0..300 ms; 0 is a yield) goes through a Pauser, so tests run instantly and can check every
// pause, and a trace can record them. The wait for an acknowledgement does not: see ack_flag.h.
#include <chrono>

namespace velmora {

class Pauser {
 public:
  virtual ~Pauser() = default;
  // One fixed pause of the protocol. A duration of 0 yields the processor.
  virtual void Pause(std::chrono::milliseconds duration) = 0;
};

}  // namespace velmora
