#pragma once
// Reading and writing the program's files so that no crash, kill or hostile folder can lose them.
// A save goes to an exclusively created temporary file beside the target (never following a
// link), is flushed to disk and renamed over the target, and the folder is flushed too: a reader
// sees the old file or the new one, whole. A target that exists but is not a regular file the
// user can read and write is reported and left alone; a target that is a symbolic link is written
// through to the file it leads to. A new file gets the modes the user's umask allows (0666 less
// the umask); a replaced file keeps its own.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

// Removes a file and flushes its folder; true when it is gone.
bool RemoveFileDurably(const std::filesystem::path& file);

// The temporary file of a save of `target` is "<target's name>.tmp-XXXXXX". A save holds its
// temporary file while it writes it (locked until the rename on POSIX; open without sharing on
// Windows, up to the moment before the move), so one left behind by a killed save can be told
// from one still being written.
inline constexpr std::size_t kTempSuffixLength = 11;  // ".tmp-" and six characters
bool IsTempNameOf(const std::string& fileName, const std::string& targetName);
// The temporary files a save of one of the program's .bin files leaves behind when it is killed:
// "<name>.bin.tmp-XXXXXX".
bool IsLeftoverTempName(const std::string& fileName);
// The temporary files of saves of .bin files in the folder (not below it), removing nothing:
// with the folder's lock held they are all leftovers of killed saves.
std::vector<std::filesystem::path> FindLeftoverTempFiles(const std::filesystem::path& folder);
// Removes the leftover temporary files of killed saves of .bin files in the folder (not below
// it); those of saves still running are left alone.
std::size_t RemoveLeftoverTempFiles(const std::filesystem::path& folder);
// Removes the leftover temporary files of killed saves of this one file (every save does this
// first, wherever its target is); those of saves still running are left alone.
std::size_t RemoveLeftoversOf(const std::filesystem::path& target);

// Creates one folder that only its owner may open (0700 where files have modes); its parent must
// exist. True when it was made or a folder of that name was already there.
bool CreatePrivateFolder(const std::filesystem::path& folder, std::string* problem = nullptr);

}  // namespace velmora
