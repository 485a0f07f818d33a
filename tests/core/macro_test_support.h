#pragma once
// Helpers for the macro tests: step buffers written as hex and built from key actions, and the
// rules every pair of step buffers must keep.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "core/keymap/key_name_table.h"
#include "core/macro/step_rows.h"
#include "core/macro/step_stream.h"
#include "core/model/utf16.h"

namespace velmora::test {

inline const KeyNameTable& Names() {
  static const KeyNameTable names = BuildKeyNameTable();
  return names;
}

inline std::vector<std::uint8_t> Hex(const std::string& text) {
  std::vector<std::uint8_t> out;
  std::istringstream in(text);
  std::string byte;
  while (in >> byte) out.push_back(static_cast<std::uint8_t>(std::stoul(byte, nullptr, 16)));
  return out;
}

// The used part of a buffer as hex ("01 04 81 04"), up to the last non-zero byte.
inline std::string HexOf(const StepBuffer& buffer) {
  std::size_t n = buffer.size();
  while (n > 0 && buffer[n - 1] == 0) --n;
  std::string out;
  static const char* digits = "0123456789ABCDEF";
  for (std::size_t i = 0; i < n; ++i) {
    if (i) out += ' ';
    out += digits[buffer[i] >> 4];
    out += digits[buffer[i] & 0xF];
  }
  return out;
}

// One key action of a macro: a host key number, press or release, a delay in ms.
struct Action {
  std::uint8_t vk;
  bool release;
  std::uint32_t delay = kNoDelay;
};
inline Action Dn(std::uint8_t vk, std::uint32_t delay = kNoDelay) { return {vk, false, delay}; }
inline Action Up(std::uint8_t vk, std::uint32_t delay = kNoDelay) { return {vk, true, delay}; }

// Buffers holding the actions in order, encoded as the recorder and the editor encode them.
inline StepBuffers Macro(const std::vector<Action>& actions) {
  StepBuffers steps;
  for (const Action& a : actions) {
    const Insertion r = InsertStep(steps, StreamEnd(steps), a.release, a.delay, Names().Code(a.vk), a.vk);
    EXPECT_EQ(r, Insertion::Inserted);
  }
  return steps;
}

inline std::vector<std::string> RowTexts(const StepBuffers& steps) {
  std::vector<std::string> out;
  for (const StepRow& row : StepRows(steps, Names())) out.push_back(Utf16ToUtf8(row.text));
  return out;
}

// The rules of a pair of step buffers made by this program: same steps at the same offsets in
// both (device key = the device code of the host key), zero after the end, the first step
// without delay, delays 2..126 inline and 127..60 000 escaped, and row counting, row texts and
// the two row lookups in agreement. The lookups are checked on every row, or on about
// `lookupSamples` rows spread over the list.
inline ::testing::AssertionResult WellFormed(const StepBuffers& steps, std::size_t lookupSamples = SIZE_MAX) {
  const auto fail = [&](const std::string& why) {
    return ::testing::AssertionFailure() << why << "\n device: " << HexOf(steps.device)
                                         << "\n host:   " << HexOf(steps.host);
  };
  const std::vector<Step> list = ListSteps(steps);
  std::size_t expectedRows = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Step& s = list[i];
    if (steps.device[s.offset] != steps.host[s.offset]) return fail("control bytes differ");
    if (s.deviceKey != Names().Code(s.hostKey)) return fail("device key is not the host key's code");
    if (s.delayField == 0) return fail("delay field 0");
    if (s.Escaped()) {
      if (steps.device[s.offset + 2] != steps.host[s.offset + 2] ||
          steps.device[s.offset + 3] != steps.host[s.offset + 3])
        return fail("escaped delay bytes differ");
      if (s.delay < kDelayEscape || s.delay > kMaxDelayMs) return fail("escaped delay out of range");
    }
    if (i == 0 && s.delayField != kNoDelay) return fail("first step carries a delay");
    expectedRows += HasDelayRow(s, i == 0) ? 2 : 1;
  }
  const std::size_t end = StreamEnd(steps);
  for (std::size_t b = end; b < kStepBufferSize; ++b) {
    if (steps.device[b] != 0 || steps.host[b] != 0) return fail("non-zero byte after the end at " + std::to_string(b));
  }
  const auto layout = RowLayout(steps);
  const auto texts = StepRows(steps, Names());
  if (layout.size() != expectedRows || RowCount(steps) != expectedRows || texts.size() != expectedRows)
    return fail("row count disagrees");
  for (std::size_t r = 0; r < layout.size(); ++r) {
    const bool delayText = texts[r].text.ends_with(u" ms");
    if (delayText != (layout[r].kind == RowKind::Delay)) return fail("row text kind " + std::to_string(r));
  }
  std::vector<std::size_t> checked;
  const std::size_t stride = lookupSamples >= layout.size() ? 1 : layout.size() / lookupSamples + 1;
  for (std::size_t r = 0; r < layout.size(); r += stride) checked.push_back(r);
  if (!layout.empty()) checked.push_back(layout.size() - 1);
  for (const std::size_t r : checked) {
    const bool firstOfStep = r == 0 || layout[r - 1].stepOffset != layout[r].stepOffset;
    const auto offset = OffsetOfRow(steps, r);
    if (firstOfStep != offset.has_value()) return fail("offset of row " + std::to_string(r));
    if (offset && *offset != layout[r].stepOffset) return fail("offset of row " + std::to_string(r));
    if (StepHoldingRow(steps, r) != layout[r].stepOffset) return fail("step holding row " + std::to_string(r));
  }
  if (OffsetOfRow(steps, layout.size()) != end) return fail("append offset");
  return ::testing::AssertionSuccess();
}

}  // namespace velmora::test
