#pragma once
// Profile names: a profile is the file <name>.bin in the profile folder. A name typed by the user
// becomes a file name, so only plain names are accepted: never empty, never "." or "..", never
// with a path separator, a NUL or another control character, so the file always lies directly in
// the profile folder; and short enough that the file name with ".bin" and a save's temporary
// suffix fits the file system's 255 bytes.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/safe_file.h"

namespace velmora {

inline constexpr std::u16string_view kProfileExtension = u".bin";
inline constexpr std::size_t kMaxFileNameBytes = 255;
inline constexpr std::size_t kMaxProfileNameBytes = kMaxFileNameBytes - kProfileExtension.size() - kTempSuffixLength;

// The name shown for a file name: every occurrence of ".bin" removed.
std::u16string ProfileNameOfFile(std::u16string_view fileName);

// The name a typed text stands for (".bin" occurrences removed, as the list shows it), or nothing
// when it is not a plain name.
std::optional<std::u16string> NormalizedProfileName(std::u16string_view typed);
bool IsPlainProfileName(std::u16string_view name);

// folder / (name + ".bin"); nothing when the name is not a plain name.
std::optional<std::filesystem::path> ProfileFileIn(const std::filesystem::path& folder, std::u16string_view name);

// "Profile_1", "Profile_2", ...: the first that equals no taken name.
std::u16string FirstFreeProfileName(const std::vector<std::u16string>& taken);
// "复制 <name>", then "复制 <name> 1", "复制 <name> 2", ...: the first that equals no taken name.
std::u16string CopyProfileName(std::u16string_view name, const std::vector<std::u16string>& taken);

}  // namespace velmora
