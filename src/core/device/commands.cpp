#include "core/device/commands.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "core/device/feature_report.h"

namespace velmora {

namespace {

using std::chrono::milliseconds;
using Params = std::array<std::uint8_t, feature_layout::kParamCount>;

// Parameter bytes are named by their position in the report (2..7).
constexpr std::size_t P(std::size_t reportByte) { return reportByte - feature_layout::kParams; }

// The steps of one exchange. The keyboard protocol has no error path: an exchange simply ends at
// its first failed call (the remaining calls and pauses are skipped) and reports the failure.
// Reply and input buffers are cleared before each call, so nothing undefined is ever stored.
class Steps {
 public:
  Steps(HidDevice* device, Pauser& pauser) : device_(device), pauser_(pauser), ok_(device != nullptr) {}

  void Set(const FeatureReport& request) {
    if (ok_) ok_ = device_->SendFeatureReport(request);
  }
  void Get(FeatureReport& reply) {
    reply.fill(0);
    if (ok_) ok_ = device_->GetFeatureReport(reply);
  }
  // Reports left over from an earlier bulk read must not be taken for this one's.
  void DiscardPendingInput() {
    if (ok_) device_->DiscardPendingInput();
  }
  void Read(BulkReport& report) {
    report.fill(0);
    if (ok_) ok_ = device_->Read(report);
  }
  void Write(const BulkReport& report) {
    if (ok_) ok_ = device_->Write(report);
  }
  void Pause(milliseconds duration) {
    if (ok_) pauser_.Pause(duration);
  }
  bool ok() const { return ok_; }

 private:
  HidDevice* device_;
  Pauser& pauser_;
  bool ok_;
};

// The keyboard fills every reply with the command code and a checksum, so a reply of nothing but
// zeros was never written by it: the request did not reach it (a garbled request is ignored, and
// the reply buffer then holds nothing).
bool AnyReply(const FeatureReport& reply) {
  return std::any_of(reply.begin() + 1, reply.end(), [](std::uint8_t b) { return b != 0; });
}

// Set, pause, Get, optional pause: the shape of the small reads. A reply that cannot be the
// keyboard's (no reply at all, or one `plausible` rejects) counts as not answered: the exchange
// is repeated once, and then the read fails without storing anything.
template <class Store, class Plausible>
bool SmallRead(FeatureChannel& channel, std::uint8_t code, milliseconds afterSet, milliseconds afterGet,
               Store&& store, Plausible&& plausible) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    FeatureReport reply{};
    const bool exchanged = channel.Exchange([&](HidDevice* device, Pauser& pauser) {
      Steps steps(device, pauser);
      steps.Set(MakeRequest(code));
      steps.Pause(afterSet);
      steps.Get(reply);
      if (afterGet.count() >= 0) steps.Pause(afterGet);
      return steps.ok();
    });
    if (!exchanged) return false;
    if (AnyReply(reply) && plausible(reply)) {
      store(reply);
      return true;
    }
  }
  return false;
}

template <class Store>
bool SmallRead(FeatureChannel& channel, std::uint8_t code, milliseconds afterSet, milliseconds afterGet,
               Store&& store) {
  return SmallRead(channel, code, afterSet, afterGet, std::forward<Store>(store),
                   [](const FeatureReport&) { return true; });
}

constexpr milliseconds kNoPause{-1};

// Set then one pause: the shape of the small writes.
bool SmallWrite(FeatureChannel& channel, const FeatureReport& request, milliseconds afterSet) {
  return channel.Exchange([&](HidDevice* device, Pauser& pauser) {
    Steps steps(device, pauser);
    steps.Set(request);
    steps.Pause(afterSet);
    return steps.ok();
  });
}

// Set, Get (reply ignored), then `blocks` input reports whose payloads are appended to `dest`.
bool BulkRead(FeatureChannel& channel, const FeatureReport& request, std::span<std::uint8_t> dest,
              std::size_t blocks) {
  return channel.Exchange([&](HidDevice* device, Pauser& pauser) {
    Steps steps(device, pauser);
    FeatureReport reply{};
    steps.DiscardPendingInput();
    steps.Set(request);
    steps.Get(reply);
    std::vector<std::uint8_t> payload(blocks * kBulkPayloadSize, 0);
    BulkReport report{};
    for (std::size_t b = 0; b < blocks && steps.ok(); ++b) {
      steps.Read(report);
      std::copy_n(report.begin() + 1, kBulkPayloadSize, payload.begin() + b * kBulkPayloadSize);
    }
    if (steps.ok()) std::copy_n(payload.begin(), dest.size(), dest.begin());
    return steps.ok();
  });
}

BulkReport OutputReport(std::span<const std::uint8_t> payload) {
  BulkReport report{};
  std::ranges::copy(payload, report.begin() + 1);
  return report;
}

}  // namespace

bool GetFirmwareVersion(FeatureChannel& channel, DeviceVersion& version) {
  return SmallRead(channel, command::kGetFirmwareVersion, milliseconds(10), milliseconds(10),
                   [&](const FeatureReport& reply) {
                     // The caller of the original kept reply bytes 1..8 as a scratch buffer and took
                     // byte 2 as the major and byte 3 as the minor version.
                     version.major = reply[2];
                     version.minor = reply[3];
                   },
                   // No firmware of the keyboard is version 0.0.
                   [](const FeatureReport& reply) { return reply[2] != 0 || reply[3] != 0; });
}

bool GetReportRate(FeatureChannel& channel, DeviceImage& image) {
  return SmallRead(channel, command::kGetReportRate, milliseconds(10), milliseconds(10),
                   [&](const FeatureReport& reply) { image.ReportRate() = reply[2]; });
}

bool SetReportRate(FeatureChannel& channel, const DeviceImage& image) {
  Params p{};
  p[P(2)] = image.ReportRate();
  return SmallWrite(channel, MakeRequest(command::kSetReportRate, p), milliseconds(10));
}

bool GetResponseTime(FeatureChannel& channel, DeviceImage& image) {
  return SmallRead(channel, command::kGetResponseTime, milliseconds(10), milliseconds(10),
                   [&](const FeatureReport& reply) { image.ResponseTime() = reply[2]; });
}

bool SetResponseTime(FeatureChannel& channel, const DeviceImage& image) {
  Params p{};
  p[P(2)] = image.ResponseTime();
  return SmallWrite(channel, MakeRequest(command::kSetResponseTime, p), milliseconds(10));
}

bool GetLighting(FeatureChannel& channel, DeviceImage& image) {
  return SmallRead(channel, command::kGetLighting, milliseconds(10), kNoPause, [&](const FeatureReport& reply) {
    image.LightEffect() = reply[3];
    image.LightSpeed() = static_cast<std::uint8_t>(10 - reply[4]);  // the keyboard holds 10 - speed
    image.LightBrightness() = reply[5];
    image.LightReserved() = reply[6];
    image.LightDirection() = reply[7];
  });
}

bool SetLighting(FeatureChannel& channel, const DeviceImage& image, LightingPhase phase) {
  Params p{};
  p[P(2)] = static_cast<std::uint8_t>(phase);
  p[P(3)] = image.LightEffect();
  p[P(4)] = static_cast<std::uint8_t>(10 - image.LightSpeed());
  p[P(5)] = phase == LightingPhase::Two ? image.LightBrightness() : 0;
  p[P(6)] = image.LightReserved();
  p[P(7)] = image.LightDirection();
  return SmallWrite(channel, MakeRequest(command::kSetLighting, p), milliseconds(10));
}

bool GetGameMode(FeatureChannel& channel, DeviceImage& image) {
  return SmallRead(channel, command::kGetGameMode, milliseconds(5), kNoPause,
                   [&](const FeatureReport& reply) { image.GameMode() = reply[2]; });
}

bool SetGameMode(FeatureChannel& channel, DeviceImage& image, GameModeSource source) {
  Params p{};
  p[P(2)] = source == GameModeSource::Image ? image.GameMode() : 1;
  const bool ok = SmallWrite(channel, MakeRequest(command::kSetGameMode, p), milliseconds(20));
  // The Windows-key lock reaches the keyboard only as the enable bit of the left Windows key.
  if (source == GameModeSource::Image) ApplyWinLockFixup(image);
  return ok;
}

bool GetKeyTable(FeatureChannel& channel, DeviceImage& image) {
  return BulkRead(channel, MakeRequest(command::kGetKeyTable), image.KeyTable(), kKeyTableBlocks);
}

bool SetKeyTable(FeatureChannel& channel, const DeviceImage& image) {
  Params p{};
  p[P(4)] = kKeyTableBlocks;
  const auto request = MakeRequest(command::kSetKeyTable, p);
  const auto table = image.KeyTable();
  return channel.Exchange([&](HidDevice* device, Pauser& pauser) {
    Steps steps(device, pauser);
    steps.Set(request);
    steps.Pause(milliseconds(50));
    for (std::size_t b = 0; b < kKeyTableBlocks; ++b) {
      steps.Write(OutputReport(table.subspan(b * kBulkPayloadSize, kBulkPayloadSize)));
    }
    steps.Pause(milliseconds(60));
    return steps.ok();
  });
}

bool GetKeyEnableMask(FeatureChannel& channel, DeviceImage& image) {
  Params p{};
  p[P(4)] = kKeyEnableMaskLength;
  const bool ok = BulkRead(channel, MakeRequest(command::kGetKeyEnableMask, p), image.KeyEnableMask(), 1);
  if (ok) DeriveWinLockFromMask(image);
  return ok;
}

bool SetKeyEnableMask(FeatureChannel& channel, const DeviceImage& image) {
  Params p{};
  p[P(4)] = kKeyEnableMaskLength;
  const auto request = MakeRequest(command::kSetKeyEnableMask, p);
  const BulkReport report = OutputReport(image.KeyEnableMask());  // bytes 22..64 stay zero
  return channel.Exchange([&](HidDevice* device, Pauser& pauser) {
    Steps steps(device, pauser);
    steps.Set(request);
    steps.Pause(milliseconds(10));
    steps.Write(report);
    return steps.ok();
  });
}

bool GetMacroSlot(FeatureChannel& channel, DeviceImage& image, std::size_t slot) {
  if (slot >= image_layout::kMacroSlotCount) return false;
  Params p{};
  p[P(3)] = static_cast<std::uint8_t>(slot);
  return BulkRead(channel, MakeRequest(command::kGetMacroSlot, p), image.MacroSlot(slot), kMacroSlotBlocks);
}

bool SetMacroSlot(FeatureChannel& channel, std::size_t slot,
                  std::span<const std::uint8_t, image_layout::kMacroSlotSize> source) {
  if (slot >= image_layout::kMacroSlotCount) return false;
  Params p{};
  p[P(3)] = static_cast<std::uint8_t>(slot);
  p[P(4)] = kMacroSlotBlocks;
  const auto request = MakeRequest(command::kSetMacroSlot, p);
  return channel.Exchange([&](HidDevice* device, Pauser& pauser) {
    Steps steps(device, pauser);
    steps.Set(request);
    steps.Pause(milliseconds(1));
    for (std::size_t b = 0; b < kMacroSlotBlocks; ++b) {
      if (b > 0) steps.Pause(milliseconds(0));
      steps.Write(OutputReport(source.subspan(b * kBulkPayloadSize, kBulkPayloadSize)));
    }
    return steps.ok();
  });
}

bool FactoryReset(FeatureChannel& channel) {
  Params p{};
  p[P(2)] = kFactoryResetParam;
  return SmallWrite(channel, MakeRequest(command::kFactoryReset, p), milliseconds(300));
}

}  // namespace velmora
