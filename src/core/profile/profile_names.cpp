/*
 * Converts between the profile names shown and the files that hold them, and makes up names not
 * yet in use. ProfileFileIn checks plainness itself, so typed text can go straight to it. The two
 * generators compare only with the list passed in, neither checking plainness nor looking at the
 * disk, so a caller that finds the file existing adds that name to the list and asks again.
 */
#include "core/profile/profile_names.h"

#include <algorithm>
#include <string>

#include "core/keymap/host_actions.h"
#include "core/model/safe_file.h"
#include "core/model/utf16.h"

namespace velmora {

namespace {

std::u16string Decimal(unsigned n) {
  std::u16string out;
  for (char c : std::to_string(n)) out.push_back(static_cast<char16_t>(c));
  return out;
}

bool Taken(const std::vector<std::u16string>& taken, std::u16string_view name) {
  return std::ranges::find(taken, name) != taken.end();
}

}  // namespace

std::u16string ProfileNameOfFile(std::u16string_view fileName) {
  // Each search starts from the front, since a removal can join its two sides into a new match:
  // "a.b.binin" becomes "a.bin", then "a".
  std::u16string name(fileName);
  // Removed until none is left, so that no name shown ever contains ".bin".
  for (std::size_t at = name.find(kProfileExtension); at != std::u16string::npos; at = name.find(kProfileExtension)) {
    name.erase(at, kProfileExtension.size());
  }
  return name;
}

bool IsPlainProfileName(std::u16string_view name) {
  if (name.empty() || name == u"." || name == u"..") return false;
  // The length 3 is needed: without it the view would end at the NUL and that character would go
  // unchecked.
  if (name.find_first_of(std::u16string_view(u"/\\\0", 3)) != std::u16string_view::npos) return false;
  // Control characters would garble every listing of the folder.
  if (std::ranges::any_of(name, [](char16_t c) { return c < 0x20 || c == 0x7F; })) return false;
  // Counted in UTF-8 bytes, not characters: 80 Chinese characters of three bytes each just fit the
  // 240, 81 do not.
  return Utf16ToUtf8(name).size() <= kMaxProfileNameBytes;
}

std::optional<std::u16string> NormalizedProfileName(std::u16string_view typed) {
  std::u16string name = ProfileNameOfFile(typed);
  if (!IsPlainProfileName(name)) return std::nullopt;
  return name;
}

std::optional<std::filesystem::path> ProfileFileIn(const std::filesystem::path& folder, std::u16string_view name) {
  if (!IsPlainProfileName(name)) return std::nullopt;
  const std::filesystem::path file = PathFromStored(std::u16string(name) + std::u16string(kProfileExtension));
  // One plain component: the file lies directly in the folder.
  if (file.has_parent_path() || file.has_root_path() || file.filename() != file) return std::nullopt;
  // An absolute right-hand side would replace the folder here, so the checks above must come
  // first.
  return folder / file;
}

std::u16string FirstFreeProfileName(const std::vector<std::u16string>& taken, std::u16string_view prefix) {
  // Gaps are filled: with "Profile_1" and "Profile_3" taken, the result is "Profile_2".
  for (unsigned n = 1;; ++n) {
    std::u16string name = std::u16string(prefix) + Decimal(n);
    if (!Taken(taken, name)) return name;
  }
}

std::u16string CopyProfileName(std::u16string_view name, const std::vector<std::u16string>& taken,
                               std::u16string_view prefix) {
  const std::u16string base = std::u16string(prefix) + std::u16string(name);
  if (!Taken(taken, base)) return base;
  for (unsigned n = 1;; ++n) {
    std::u16string candidate = base + u" " + Decimal(n);
    if (!Taken(taken, candidate)) return candidate;
  }
}

}  // namespace velmora
