#pragma once
// Reading and writing the program's files so that no crash, kill or hostile folder can lose them.
// A save goes to an exclusively created temporary file beside the target (never following a
// link), is flushed to disk and renamed over the target, and the folder is flushed too: a reader
// sees the old file or the new one, whole. A target that exists but is not a regular file the
// user can read and write is reported and left alone; a target that is a symbolic link is written
// through to the file it leads to.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

namespace velmora {

enum class FileReadStatus {
  Read,        // `size` bytes were read from the start of a regular file
  Missing,     // no file of that name (only this counts as missing)
  Unreadable,  // it exists but is not a regular file, or it could not be opened or read
};

struct FileRead {
  FileReadStatus status = FileReadStatus::Missing;
  std::size_t size = 0;
  std::string problem;  // for Unreadable: why, with the path ("... is a directory")
};

// Reads at most dest.size() bytes from the start of the file. Opening never blocks (a FIFO or a
// device in place of the file is reported, not waited on).
FileRead ReadRegularFile(const std::filesystem::path& file, std::span<std::uint8_t> dest);

// The same, for callers that only need to know whether the file was read: how many bytes, or
// nothing when it was missing or unreadable.
std::optional<std::size_t> ReadFilePrefix(const std::filesystem::path& file, std::span<std::uint8_t> dest);

// Writes the parts one after the other as the new content of `file` (see the top of this file).
// False when the old file was left in place; `problem` then says why.
bool WriteFileAtomically(const std::filesystem::path& file,
                         std::initializer_list<std::span<const std::uint8_t>> parts,
                         std::string* problem = nullptr);

// Renames `from` to `to` in one step, never replacing an existing `to`, and flushes the folder.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// The mark a macro commit leaves in the data folder while MacroDefine.bin and keymap.bin may
// disagree (core/macro/macro_slots.h). It is written like the .bin files, so a temporary file of
// its name is a leftover too.
inline constexpr const char* kMacroCommitMarkFileName = ".macro-commit";

// Creates an empty file (a mark whose presence is what counts) and flushes its folder.
bool CreateMarkFile(const std::filesystem::path& file);

// Removes a file and flushes its folder; true when it is gone.
bool RemoveFileDurably(const std::filesystem::path& file);

// The temporary files a save of a .bin file leaves behind when it is killed: "<name>.bin.tmp-XXXXXX".
inline constexpr std::size_t kTempSuffixLength = 11;  // ".tmp-" and six characters
bool IsLeftoverTempName(const std::string& fileName);
// Removes the leftover temporary files of killed saves in the folder (not below it). Only safe
// while the folder's lock is held, since a running save's temporary file looks the same.
std::size_t RemoveLeftoverTempFiles(const std::filesystem::path& folder);

}  // namespace velmora
