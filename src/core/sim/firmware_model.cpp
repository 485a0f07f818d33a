/*
 * Plays the keyboard's side of the protocol as a state machine with no clock or lock of its own.
 * Request decodes a feature report by its command byte: gets fill the reply or queue input
 * reports, simple sets change memory at once, and bulk sets only arm a write target that later
 * Output calls fill block by block. The Outcome tells the caller whether to save the memory and
 * send an acknowledgement. A bulk write is acknowledged by its last block, so no other accepted
 * request may come between its request and that block.
 */
#include "core/sim/firmware_model.h"

#include <algorithm>

#include "core/device/feature_report.h"

namespace velmora::sim {

namespace {
constexpr std::uint8_t kSpeedBase = 10;
constexpr std::size_t kInputBacklog = 64;  // hidraw's input queue holds 64 reports
}

// Cuts the source into reports, with byte 0 and the tail of a short last block left zero.
// payloadBytes must not exceed the source's size; nothing here checks it.
void FirmwareModel::StartInputs(std::span<const std::uint8_t> source, std::size_t payloadBytes) {
  for (std::size_t at = 0; at < payloadBytes; at += kBulkPayloadSize) {
    BulkReport report{};
    const std::size_t n = std::min(kBulkPayloadSize, payloadBytes - at);
    std::copy_n(source.begin() + at, n, report.begin() + 1);
    // Queued behind any reports still unread, as in the host's input buffer; a full buffer
    // loses its oldest report.
    if (inputs_.size() >= kInputBacklog) inputs_.pop_front();
    inputs_.push_back(report);
  }
}

std::size_t FirmwareModel::DiscardInputs() {
  const std::size_t dropped = inputs_.size();
  inputs_.clear();
  return dropped;
}

FirmwareModel::Outcome FirmwareModel::Request(const FeatureReport& request) {
  Outcome outcome;
  if (!HasValidChecksum(request)) return outcome;  // line noise: the firmware ignores it
  outcome.accepted = true;
  // Even a get ends a pending bulk write, and the blocks already stored stay in memory. A request
  // with a bad checksum returned above, so it leaves the write pending and the old reply in place.
  writeTarget_ = BulkTarget::None;

  const std::uint8_t code = request[feature_layout::kCommand];
  reply_.fill(0);
  reply_[feature_layout::kCommand] = code;
  auto& m = memory_;
  auto setting = [&](std::uint8_t& field) {
    field = request[2];
    outcome.acknowledge = outcome.memoryChanged = true;
  };
  // Arms a bulk write without touching memory: Output stores the blocks, and the last one raises
  // the acknowledgement.
  auto expectWrites = [&](BulkTarget target, std::size_t blocks, std::size_t slot = 0) {
    writeTarget_ = target;
    writeSlot_ = slot;
    writeBlocksExpected_ = blocks;
    writeBlocksDone_ = 0;
  };

  switch (code) {
    case command::kGetFirmwareVersion:
      reply_[2] = m.versionMajor;
      reply_[3] = m.versionMinor;
      break;
    case command::kGetReportRate: reply_[2] = m.reportRate; break;
    case command::kSetReportRate: setting(m.reportRate); break;
    case command::kGetResponseTime: reply_[2] = m.responseTime; break;
    case command::kSetResponseTime: setting(m.responseTime); break;
    case command::kGetLighting:
      reply_[2] = 0;
      reply_[3] = m.lightEffect;
      reply_[4] = m.lightSpeed;
      reply_[5] = m.lightBrightness;
      reply_[6] = m.lightReserved;
      reply_[7] = m.lightDirection;
      break;
    // Byte 2 is the phase. Any other value changes nothing and is not acknowledged, though the
    // request still counts as accepted.
    case command::kSetLighting:
      // Phase 1 (brightness 0 while the rest changes) and phase 2 (everything) both take all five.
      if (request[2] == 1 || request[2] == 2) {
        m.lightEffect = request[3];
        m.lightSpeed = request[4];
        m.lightBrightness = request[5];
        m.lightReserved = request[6];
        m.lightDirection = request[7];
        outcome.acknowledge = outcome.memoryChanged = true;
      }
      break;
    case command::kGetGameMode: reply_[2] = m.gameMode; break;
    case command::kSetGameMode: setting(m.gameMode); break;
    case command::kGetKeyTable: StartInputs(m.keyTable, m.keyTable.size()); break;
    case command::kSetKeyTable:
      // Byte 4 is the block count the host announces; the cap keeps Output's offset inside the
      // table.
      expectWrites(BulkTarget::KeyTable, std::min<std::size_t>(request[4], kKeyTableBlocks));
      break;
    case command::kGetKeyEnableMask: StartInputs(m.keyEnableMask, m.keyEnableMask.size()); break;
    case command::kSetKeyEnableMask: expectWrites(BulkTarget::KeyEnableMask, 1); break;
    case command::kGetMacroSlot:
      if (request[3] < m.macroSlots.size()) StartInputs(m.macroSlots[request[3]], image_layout::kMacroSlotSize);
      break;
    case command::kSetMacroSlot:
      // For a slot out of range no target is armed, so Output ignores the blocks that follow and
      // no acknowledgement comes.
      if (request[3] < m.macroSlots.size()) {
        expectWrites(BulkTarget::MacroSlot, std::min<std::size_t>(request[4], kMacroSlotBlocks), request[3]);
      }
      break;
    case command::kFactoryReset:
      if (request[2] == kFactoryResetParam) {
        KeyboardMemory factory = FactoryMemory();
        factory.versionMajor = m.versionMajor;
        factory.versionMinor = m.versionMinor;
        m = factory;
        outcome.acknowledge = outcome.memoryChanged = true;
      }
      break;
    default: break;
  }
  // A count of 0 must finish here: Output compares after raising its counter to 1, so it would
  // step past 0 and keep storing blocks.
  if (writeTarget_ != BulkTarget::None && writeBlocksExpected_ == 0) {
    writeTarget_ = BulkTarget::None;  // a write of no blocks is complete at once
    outcome.acknowledge = true;
  }
  // Comes last because the checksum has to cover the values filled in above.
  reply_[feature_layout::kChecksum] = FeatureChecksum(reply_);
  return outcome;
}

bool FirmwareModel::Input(BulkReport& report) {
  if (inputs_.empty()) return false;
  report = inputs_.front();
  inputs_.pop_front();
  return true;
}

FirmwareModel::Outcome FirmwareModel::Output(const BulkReport& report) {
  Outcome outcome;
  if (writeTarget_ == BulkTarget::None) return outcome;
  outcome.accepted = true;
  const auto payload = std::span<const std::uint8_t>(report).subspan(1, kBulkPayloadSize);
  // Blocks carry no address, so their place follows from the count: the third block lands at 2 *
  // kBulkPayloadSize.
  const std::size_t at = writeBlocksDone_ * kBulkPayloadSize;
  switch (writeTarget_) {
    case BulkTarget::KeyTable: std::ranges::copy(payload, memory_.keyTable.begin() + at); break;
    case BulkTarget::KeyEnableMask:
      std::copy_n(payload.begin(), memory_.keyEnableMask.size(), memory_.keyEnableMask.begin());
      break;
    case BulkTarget::MacroSlot: std::ranges::copy(payload, memory_.macroSlots[writeSlot_].begin() + at); break;
    case BulkTarget::None: break;
  }
  // Set for each block, not just the last, so a caller that saves on change also saves a
  // half-finished write.
  outcome.memoryChanged = true;
  if (++writeBlocksDone_ == writeBlocksExpected_) {
    writeTarget_ = BulkTarget::None;
    outcome.acknowledge = true;
  }
  return outcome;
}

}  // namespace velmora::sim
