#pragma once
// A HidDevice decorator that writes every exchange to a TraceSink (format in trace_sink.h), and
// an opener that puts it around every interface it opens.
#include <memory>

#include "core/device/hid_device.h"
#include "core/device/trace_sink.h"

namespace velmora {

class TracingHidDevice final : public HidDevice {
 public:
  TracingHidDevice(std::unique_ptr<HidDevice> inner, TraceSink& sink);

  bool SendFeatureReport(const FeatureReport& request) override;
  bool GetFeatureReport(FeatureReport& reply) override;
  bool Write(const BulkReport& report) override;
  bool Read(BulkReport& report) override;
  std::size_t DiscardPendingInput() override { return inner_->DiscardPendingInput(); }
  EventRead ReadEvent(EventReport& report, std::chrono::milliseconds timeout) override;
  void WakeReader() override { inner_->WakeReader(); }

 private:
  std::unique_ptr<HidDevice> inner_;
  TraceSink& sink_;
};

class TracingHidOpener final : public HidOpener {
 public:
  TracingHidOpener(HidOpener& inner, TraceSink& sink) : inner_(inner), sink_(sink) {}
  std::unique_ptr<HidDevice> Open(const std::string& path) override;

 private:
  HidOpener& inner_;
  TraceSink& sink_;
};

}  // namespace velmora
