/*
 * Each call is forwarded to the wrapped device with its bytes copied to the sink: outgoing reports
 * before the transfer, incoming ones after it. The wrapped device's result is returned unchanged.
 */
#include "core/device/tracing_hid_device.h"

namespace velmora {

TracingHidDevice::TracingHidDevice(std::unique_ptr<HidDevice> inner, TraceSink& sink)
    : inner_(std::move(inner)), sink_(sink) {}

bool TracingHidDevice::SendFeatureReport(const FeatureReport& request) {
  sink_.Bytes("set", request);
  return inner_->SendFeatureReport(request);
}

bool TracingHidDevice::GetFeatureReport(FeatureReport& reply) {
  const bool ok = inner_->GetFeatureReport(reply);
  // Recorded whether or not the call succeeded; after a failure the line shows whatever the buffer
  // then holds.
  sink_.Bytes("get", reply);
  return ok;
}

bool TracingHidDevice::Write(const BulkReport& report) {
  sink_.Bytes("write", report);
  return inner_->Write(report);
}

bool TracingHidDevice::Read(BulkReport& report) {
  const bool ok = inner_->Read(report);
  sink_.Bytes("read", report);
  return ok;
}

EventRead TracingHidDevice::ReadEvent(EventReport& report, std::chrono::milliseconds timeout) {
  const EventRead result = inner_->ReadEvent(report, timeout);
  // A wait that timed out or failed adds no line.
  if (result.status == EventRead::Status::Report) sink_.Bytes("event", report);
  return result;
}

std::unique_ptr<HidDevice> TracingHidOpener::Open(const std::string& path) {
  auto device = inner_.Open(path);
  // Without this check the wrapper would forward its calls to a null device.
  if (!device) return nullptr;
  return std::make_unique<TracingHidDevice>(std::move(device), sink_);
}

}  // namespace velmora
