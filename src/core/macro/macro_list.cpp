/*
 * Edits the sorted macro list by moving whole records inside the library's byte array. New and
 * Delete shift the records behind the place, and a rename takes the record out and puts it back
 * where its new name belongs. SortedPosition relies on the list being in MacroNameLess order
 * already; SortMacros establishes that order. Changes of place are told to the optional MacroMoves
 * one by one as they happen, so its table stays in step with the records.
 */
#include "core/macro/macro_list.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/model/utf16.h"

namespace velmora {

namespace {

using RecordBytes = std::array<std::uint8_t, library_layout::kRecordSize>;

// Returns the bytes by value, because Record() gives only a view, which the following shifts would
// overwrite.
RecordBytes CopyOf(const MacroLibrary& library, std::size_t i) {
  RecordBytes out;
  std::ranges::copy(library.Record(i).Bytes(), out.begin());
  return out;
}

void Put(MacroLibrary& library, std::size_t i, const RecordBytes& bytes) {
  std::ranges::copy(bytes, library.Record(i).Bytes().begin());
}

// Records from..189 move one place up; record 189 drops out and record `from` is cleared.
void OpenGapAt(MacroLibrary& library, std::size_t from) {
  auto* base = library.bytes.data();
  const std::size_t size = library_layout::kRecordSize;
  // Source and target overlap with the target higher, so copying must start from the end. With
  // from = 3, records 3..188 land on 4..189.
  std::copy_backward(base + from * size, base + (library_layout::kRecordCount - 1) * size,
                     base + library_layout::kRecordCount * size);
  library.Record(from).Clear();
}

// Records at+1..189 move one place down; record 189 is cleared.
void CloseGapAt(MacroLibrary& library, std::size_t at) {
  auto* base = library.bytes.data();
  const std::size_t size = library_layout::kRecordSize;
  // Here the target is lower, so a forward copy reads each record before overwriting it. For at =
  // 189 nothing is copied and only the clearing remains.
  std::copy(base + (at + 1) * size, base + library_layout::kRecordCount * size, base + at * size);
  library.Record(library_layout::kRecordCount - 1).Clear();
}

// Characters outside A to Z, accented letters included, stay as they are, so the order does not
// depend on a locale.
char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

std::u16string NumberedName(std::u16string_view prefix, unsigned n) {
  // prefix + "00%d" below 10, prefix + "0%d" from 10 on.
  const std::string digits = std::to_string(n);
  std::u16string name(prefix);
  // The zeros are fixed text and not a width: 9 gives "009", 10 gives "010" and 100 gives "0100".
  name += n < 10 ? u"00" : u"0";
  for (char c : digits) name.push_back(static_cast<char16_t>(c));
  return name;
}

// The stored form of a name: at most 254 code units, cut as the record field cuts it.
std::u16string StoredName(std::u16string_view name) {
  // Writing and reading back a scratch field gives the name as the record will return it, so
  // sorting and the reported result use the cut form.
  std::array<std::uint8_t, macro_record_layout::kNameSize> field{};
  WriteUtf16Field(field, name);
  return ReadUtf16Field(field);
}

}  // namespace

// Names that fold alike are settled by their raw code units, so "Alpha" comes before "alpha". Only
// identical names are left with neither one less, which gives a total order.
bool MacroNameLess(std::u16string_view a, std::u16string_view b) {
  const bool folded = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char16_t x, char16_t y) {
    return FoldAscii(x) < FoldAscii(y);
  });
  if (folded) return true;
  const bool foldedReverse = std::lexicographical_compare(
      b.begin(), b.end(), a.begin(), a.end(), [](char16_t x, char16_t y) { return FoldAscii(x) < FoldAscii(y); });
  if (foldedReverse) return false;
  return a < b;
}

// Stops at the first greater name: "b" among "a", "b", "b", "c" gives 3. With no greater name the
// result is the macro count.
std::size_t SortedPosition(const MacroLibrary& library, std::u16string_view name) {
  const auto names = library.MacroNames();
  std::size_t i = 0;
  while (i < names.size() && !MacroNameLess(name, names[i])) ++i;
  return i;
}

std::u16string DefaultMacroName(const MacroLibrary& library, std::u16string_view prefix) {
  const auto names = library.MacroNames();
  for (unsigned n = 1;; ++n) {
    std::u16string candidate = NumberedName(prefix, n);
    // The comparison is exact, and the loop ends because the names in use are finite. With 001 and
    // 003 taken, it returns 002.
    if (std::ranges::find(names, candidate) == names.end()) return candidate;
  }
}

std::optional<std::size_t> NewMacro(MacroLibrary& library, MacroMoves* moves, std::u16string_view namePrefix) {
  // Below this limit record 189 is not in use, so the record that OpenGapAt drops is not a listed
  // macro.
  if (library.MacroCount() >= kMaxMacros) return std::nullopt;
  const std::u16string name = DefaultMacroName(library, namePrefix);
  const std::size_t i = SortedPosition(library, name);
  // The name and position must be worked out before this: the cleared record has an empty name,
  // which would end the list there until SetName fills it.
  OpenGapAt(library, i);
  library.Record(i).SetName(name);
  if (moves) moves->Inserted(i);
  return i;
}

DeleteMacroResult DeleteMacro(MacroLibrary& library, std::size_t position, MacroMoves* moves) {
  const std::size_t n = library.MacroCount();
  if (position >= n) return {};
  CloseGapAt(library, position);
  if (moves) moves->Removed(position);
  DeleteMacroResult result;
  result.deleted = true;
  const std::size_t remaining = n - 1;
  // Deleting position 3 of 4 selects 2, deleting position 1 selects 1. The test also keeps the
  // unsigned subtraction from wrapping when no macro is left.
  if (remaining > 0) result.select = std::min(position, remaining - 1);
  return result;
}

RenameMacroResult RenameMacro(MacroLibrary& library, std::size_t position, std::u16string_view newName,
                              MacroMoves* moves) {
  RenameMacroResult result;
  result.position = position;
  if (position >= library.MacroCount()) return result;
  result.name = library.Record(position).Name();
  const std::u16string stored = StoredName(newName);
  if (stored.empty()) return result;

  // The copy must come first, since closing the gap overwrites the record.
  RecordBytes moving = CopyOf(library, position);
  CloseGapAt(library, position);
  // Searched after the removal, so the old name has no say and the result is the final position.
  // Renaming "a" to "bb" in a, b, c searches b, c and gives 1. Moved expects its `to` in the same
  // sense.
  const std::size_t target = SortedPosition(library, stored);
  OpenGapAt(library, target);
  Put(library, target, moving);
  // The bytes just put back still carry the old name.
  library.Record(target).SetName(stored);
  if (moves) moves->Moved(position, target);

  // This also holds when the macro stays at its position; Moved ignores equal positions.
  result.renamed = true;
  result.position = target;
  result.name = stored;
  return result;
}

bool SortMacros(MacroLibrary& library, MacroMoves* moves) {
  const std::size_t n = library.MacroCount();
  bool moved = false;
  // Insertion sort, one record at a time, so that each move can be told as it happens.
  for (std::size_t i = 1; i < n; ++i) {
    const std::u16string name = library.Record(i).Name();
    // Records 0..i-1 are in order by now. Stepping down only past strictly greater names keeps
    // equal names in their order.
    std::size_t target = i;
    while (target > 0 && MacroNameLess(name, library.Record(target - 1).Name())) --target;
    if (target == i) continue;
    const RecordBytes moving = CopyOf(library, i);
    auto* base = library.bytes.data();
    const std::size_t size = library_layout::kRecordSize;
    // Shifts records target..i-1 up over record i, which was saved above. For b, c, a at i = 2 the
    // target is 0, and records 0..1 move to 1..2.
    std::copy_backward(base + target * size, base + i * size, base + (i + 1) * size);
    Put(library, target, moving);
    if (moves) moves->Moved(i, target);
    moved = true;
  }
  return moved;
}

}  // namespace velmora
