// The simulated keyboard: the input is its memory file and its faults, followed by what the host
// does to it. Bytes 0..1 give the file's length n (little-endian); the next n bytes are the file,
// which the keyboard loads as velmora-cli --sim loads it. The next byte gives the length m of the
// faults' text, as VELMORA_SIM_FAULTS gives it ("garble=2,event-length=3"), which follows. Each
// later byte is one host action on the opened interfaces, followed by its data:
//   0  send a feature report (9 bytes as given)    5  drop the pending input reports
//   1  send a request (8 bytes; checksum made)     6  read an event report
//   2  get a feature report                        7  press key (1 byte)
//   3  write a 65-byte report (64 payload bytes)   8  unplug, plug in again and reopen
//   4  read a 65-byte report
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/device/feature_report.h"
#include "core/sim/fault_spec.h"
#include "core/sim/sim_memory_file.h"
#include "core/sim/simulated_keyboard.h"
#include "fuzz_support.h"

using namespace velmora;
using sim::SimulatedKeyboard;

namespace {

// Takes up to `n` bytes from the front of the input (fewer at its end).
std::span<const std::uint8_t> Take(std::span<const std::uint8_t>& input, std::size_t n) {
  const auto taken = input.first(std::min(n, input.size()));
  input = input.subspan(taken.size());
  return taken;
}

struct Interfaces {
  std::unique_ptr<HidDevice> configuration;
  std::unique_ptr<HidDevice> events;
};

Interfaces Open(SimulatedKeyboard& keyboard) {
  return {keyboard.Open(SimulatedKeyboard::kConfigurationPath), keyboard.Open(SimulatedKeyboard::kEventPath)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  const auto lengthBytes = Take(input, 2);
  const std::size_t fileLength = lengthBytes.size() == 2 ? lengthBytes[0] | (lengthBytes[1] << 8) : 0;
  const auto fileBytes = Take(input, fileLength);

  SimulatedKeyboard keyboard;
  const bool loaded = keyboard.LoadFromFile(fuzz::PutFile("keyboard.sim", fileBytes));
  VELMORA_FUZZ_EXPECT(loaded == sim::DecodeMemory(fileBytes).has_value());
  if (loaded) {
    const auto encoded = sim::EncodeMemory(keyboard.Memory());
    VELMORA_FUZZ_EXPECT(std::ranges::equal(encoded, fileBytes));
  }

  const auto faultLength = Take(input, 1);
  const auto faultBytes = Take(input, faultLength.empty() ? 0 : faultLength[0]);
  std::string error;
  const auto faults = sim::ParseFaults({reinterpret_cast<const char*>(faultBytes.data()), faultBytes.size()}, error);
  VELMORA_FUZZ_EXPECT(faults.has_value() == error.empty());
  if (faults) keyboard.SetFaults(*faults);
  const std::size_t eventLength = faults ? std::clamp<std::size_t>(faults->eventReportLength, 1, kEventReportSize)
                                         : kEventReportSize;

  Interfaces opened = Open(keyboard);
  VELMORA_FUZZ_EXPECT(opened.configuration && opened.events);
  std::size_t sends = 0;
  while (!input.empty()) {
    const std::uint8_t action = Take(input, 1)[0] % 9;
    switch (action) {
      case 0:
      case 1: {
        FeatureReport report{};
        const auto bytes = Take(input, action == 0 ? kFeatureReportSize : feature_layout::kChecksum);
        std::ranges::copy(bytes, report.begin());
        if (action == 1) report[feature_layout::kChecksum] = FeatureChecksum(report);
        if (opened.configuration->SendFeatureReport(report)) ++sends;
        break;
      }
      case 2: {
        FeatureReport reply{};
        opened.configuration->GetFeatureReport(reply);
        break;
      }
      case 3: {
        BulkReport report{};
        std::ranges::copy(Take(input, kBulkPayloadSize), report.begin() + 1);
        opened.configuration->Write(report);
        break;
      }
      case 4: {
        BulkReport report{};
        if (opened.configuration->Read(report)) VELMORA_FUZZ_EXPECT(report[0] == 0);
        break;
      }
      case 5:
        opened.configuration->DiscardPendingInput();
        break;
      case 6: {
        EventReport report{};
        const EventRead read = opened.events->ReadEvent(report, std::chrono::milliseconds(0));
        if (read.status == EventRead::Status::Report) VELMORA_FUZZ_EXPECT(read.length == eventLength);
        break;
      }
      case 7: {
        const auto key = Take(input, 1);
        if (!key.empty()) keyboard.PressKey(key[0]);
        break;
      }
      case 8:
        keyboard.Unplug();
        VELMORA_FUZZ_EXPECT(!opened.configuration->SendFeatureReport(MakeRequest(command::kGetGameMode)));
        keyboard.Plug();
        opened = Open(keyboard);
        break;
    }
  }
  const SimulatedKeyboard::Stats stats = keyboard.GetStats();
  VELMORA_FUZZ_EXPECT(stats.requestsAccepted + stats.requestsIgnored == sends);
  // Whatever the host did, the memory still makes a memory file that loads back the same.
  const auto encoded = sim::EncodeMemory(keyboard.Memory());
  VELMORA_FUZZ_EXPECT(sim::DecodeMemory(encoded) == keyboard.Memory());
  return 0;
}
