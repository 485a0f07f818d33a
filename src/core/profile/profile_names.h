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

// The starts of generated names in the program's own language, which velmora-cli keeps; the
// windows give the ones of their language. Names already in the folder are never renamed.
inline constexpr std::u16string_view kNewProfileNamePrefix = u"Profile_";
inline constexpr std::u16string_view kCopyProfileNamePrefix = u"复制 ";

// prefix + "1", prefix + "2", ...: the first that equals no taken name.
std::u16string FirstFreeProfileName(const std::vector<std::u16string>& taken,
                                    std::u16string_view prefix = kNewProfileNamePrefix);
// prefix + name, then prefix + name + " 1", prefix + name + " 2", ...: the first that equals no
// taken name.
std::u16string CopyProfileName(std::u16string_view name, const std::vector<std::u16string>& taken,
                               std::u16string_view prefix = kCopyProfileNamePrefix);

}  // namespace velmora
