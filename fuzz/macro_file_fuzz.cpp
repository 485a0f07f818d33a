// MacroDefine.bin: the input is the file. It is loaded as at start-up, then every record is
// shown as the macro manager and `show` show it (the step list's rows, the row lookups the
// step editor makes), and the macros are encoded into the keyboard's macro slots.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <sstream>

#include "cli/macro_view.h"
#include "core/keymap/key_name_table.h"
#include "core/macro/macro_slots.h"
#include "core/macro/step_editing.h"
#include "core/macro/step_rows.h"
#include "core/model/data_files.h"
#include "fuzz_support.h"

using namespace velmora;

namespace {

const KeyNameTable& Names() {
  static const KeyNameTable names = BuildKeyNameTable();
  return names;
}

// The step list of a record; with `lookups`, also the lookups the step editor makes for each row
// (each costs a pass over the stream, so they are made for one record only).
void ShowRecord(ConstMacroRecordRef record, bool lookups) {
  (void)record.Name();
  (void)LoopSettingOf(record.LoopCount());
  const StepBuffers steps = record.Steps();
  const auto rows = StepRows(steps, Names());
  VELMORA_FUZZ_EXPECT(rows.size() == RowCount(steps));
  for (std::size_t row = 0; lookups && row <= rows.size(); ++row) {
    (void)IsDelayRow(steps, row);
    (void)OffsetOfRow(steps, row);
    const auto holding = StepHoldingRow(steps, row);
    VELMORA_FUZZ_EXPECT(holding.has_value() == (row < rows.size()));
    if (holding) VELMORA_FUZZ_EXPECT(*holding == rows[row].stepOffset);
  }
  VELMORA_FUZZ_EXPECT(StreamEnd(steps) <= kStepBufferSize);
}

// A stream every operation can work on: its steps lie whole inside the buffer, one after the
// other from offset 0.
void ExpectWellFormed(const StepBuffers& steps) {
  std::size_t next = 0;
  for (const Step& step : ListSteps(steps)) {
    VELMORA_FUZZ_EXPECT(step.offset == next);
    next = step.offset + step.size;
  }
  VELMORA_FUZZ_EXPECT(next == StreamEnd(steps) && next <= kStepBufferSize);
}

// Every edit of the step editor at every row of the record, each on a copy of its steps.
void EditEveryRow(const StepBuffers& loaded) {
  const std::size_t rows = RowCount(loaded);
  const auto edited = [](StepBuffers steps, auto&& edit) {
    edit(steps);
    ExpectWellFormed(steps);
  };
  for (std::size_t row = 0; row <= rows; ++row) {
    edited(loaded, [&](StepBuffers& s) { DeleteRow(s, row); });
    edited(loaded, [&](StepBuffers& s) { InsertDelay(s, row); });
    edited(loaded, [&](StepBuffers& s) { SetDelayAtRow(s, row, 2); });
    edited(loaded, [&](StepBuffers& s) { SetDelayAtRow(s, row, 60000); });
    edited(loaded, [&](StepBuffers& s) { InsertMouseSteps(s, row, MouseButton::Left, MouseAction::Click); });
    for (const InsertSide side : {InsertSide::Before, InsertSide::After}) {
      edited(loaded, [&](StepBuffers& s) {
        const auto at = KeyInsertRow(s, row, side);
        if (!at) return;
        KeyInsertion insertion(*at);
        insertion.Feed(s, Names(), 'A', false);
        insertion.Feed(s, Names(), 'A', true);
      });
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PutFile(kMacroFileName, {data, size});
  // Allocated once: the library and the image are large.
  static MacroLibrary* const library = new MacroLibrary;
  static DeviceImage* const image = new DeviceImage;
  VELMORA_FUZZ_EXPECT(LoadMacroLibrary(fuzz::FuzzFolder(), *library) == LoadResult::Loaded);

  for (std::size_t i = 0; i < library_layout::kRecordCount; ++i) ShowRecord(library->Record(i), i == 0);
  // The step editor opens on a macro; edits are only offered on a stream that is well formed.
  const StepBuffers first = library->Record(0).Steps();
  ExpectWellFormed(first);
  EditEveryRow(first);

  std::ostringstream shown;
  for (const cli::MacroView& view : cli::ViewOfMacros(*library, Names())) {
    shown << view.index << view.name;
    for (const auto& row : view.rows) shown << row;
  }

  const std::size_t written = RebuildMacroSlots(*library, *image);
  VELMORA_FUZZ_EXPECT(written == std::min(library->MacroCount(), kMaxMacros));
  return 0;
}
