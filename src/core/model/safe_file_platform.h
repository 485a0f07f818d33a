#pragma once
// What safe_file.cpp shares with its per-platform halves (safe_file_posix.cpp,
// safe_file_windows.cpp). Not for use elsewhere.
#include <filesystem>
#include <string>

namespace velmora::safe_file_detail {

// ".tmp-" and six random letters or digits: the suffix of a save's temporary file.
std::string TempSuffix();

// Makes the folder's entries (files created, renamed or removed in it) durable, where the system
// has a way to; false when it could not.
bool FlushFolder(const std::filesystem::path& folder);

// Removes a save's temporary file unless a running save still holds it (see safe_file.h); true
// when it was removed.
bool RemoveIfAbandoned(const std::filesystem::path& temp);

}  // namespace velmora::safe_file_detail
