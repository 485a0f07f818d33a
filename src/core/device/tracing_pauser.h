#pragma once
// A Pauser decorator that writes "sleep N" to the trace before each pause.
#include "core/device/pauser.h"
#include "core/device/trace_sink.h"

namespace velmora {

class TracingPauser final : public Pauser {
 public:
  TracingPauser(Pauser& inner, TraceSink& sink) : inner_(inner), sink_(sink) {}
  void Pause(std::chrono::milliseconds duration) override;

 private:
  Pauser& inner_;
  TraceSink& sink_;
};

}  // namespace velmora
