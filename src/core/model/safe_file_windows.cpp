// safe_file.h on Windows. A save goes to a temporary file created beside the target with
// CREATE_NEW (it never opens what is already there, a link included), flushed with
// FlushFileBuffers, and moved over the target with MoveFileExW(REPLACE_EXISTING | WRITE_THROUGH),
// which returns only once the move is on disk. Windows has no way to flush a folder's entries on
// their own: the write-through move is what stands for it.
#include "core/model/safe_file.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "core/model/safe_file_platform.h"
#include "core/model/utf8_path.h"
#include "core/model/utf16.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

std::string Describe(const fs::path& file, const std::string& what) { return PathToUtf8(file) + ": " + what; }

// The system's text for an error code, in UTF-8, without the trailing line break.
std::string ErrorText(DWORD error) {
  wchar_t* buffer = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
      0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::u16string text;
  if (length > 0 && buffer != nullptr) text.assign(reinterpret_cast<const char16_t*>(buffer), length);
  if (buffer != nullptr) ::LocalFree(buffer);
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u'.' ||
                           text.back() == u' ')) {
    text.pop_back();
  }
  if (text.empty()) return "error " + std::to_string(error);
  return Utf16ToUtf8(text);
}

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// Closes a handle when it goes out of scope.
class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }
  void Reset(HANDLE handle) {
    Close();
    handle_ = handle;
  }
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool Close() {
    if (!valid()) return true;
    const bool ok = ::CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE handle_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// What stands in place of a regular file: "is a directory", "is a device", ...; empty for a file
// on disk. Opening a directory as a file fails, so its attributes are looked at first.
std::string KindProblem(const fs::path& file, HANDLE opened) {
  const DWORD attributes = ::GetFileAttributesW(file.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return "is a directory";
  }
  if (opened != INVALID_HANDLE_VALUE) {
    const DWORD type = ::GetFileType(opened);
    if (type == FILE_TYPE_CHAR) return "is a device";
    if (type == FILE_TYPE_PIPE) return "is a pipe";
    if (type != FILE_TYPE_DISK) return "is not a regular file";
  }
  return {};
}

bool WriteWhole(HANDLE file, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

// The file a path finally names. A link (a reparse point) is followed to the file it leads to, so
// that a save writes that file and keeps the link; a link whose file cannot be opened is refused,
// since where it leads cannot be told.
bool ResolveLinks(const fs::path& file, fs::path& target, std::string& problem) {
  target = file;
  const DWORD attributes = ::GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return true;
  Handle opened(::CreateFileW(file.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!opened.valid()) {
    problem = "is a link to a file that cannot be opened: " + ErrorText(::GetLastError());
    return false;
  }
  std::wstring name(MAX_PATH, L'\0');
  DWORD length = ::GetFinalPathNameByHandleW(opened.get(), name.data(), static_cast<DWORD>(name.size()), 0);
  if (length >= name.size()) {
    name.resize(length + 1);
    length = ::GetFinalPathNameByHandleW(opened.get(), name.data(), static_cast<DWORD>(name.size()), 0);
  }
  if (length == 0 || length >= name.size()) {
    problem = "is a link whose file cannot be named: " + ErrorText(::GetLastError());
    return false;
  }
  name.resize(length);
  target = fs::path(name);
  return true;
}

void SetProblem(std::string* problem, std::string text) {
  if (problem) *problem = std::move(text);
}

}  // namespace

namespace safe_file_detail {

bool FlushFolder(const fs::path&) { return true; }

// A running save holds its temporary file open unshared while it writes, so deleting it fails.
// Only the instant between the handle's close and the move is not covered: a save that loses its
// file there reports the failure and leaves the target as it was.
bool RemoveIfAbandoned(const fs::path& temp) { return ::DeleteFileW(temp.c_str()) != 0; }

}  // namespace safe_file_detail

FileRead ReadRegularFile(const fs::path& file, std::span<std::uint8_t> dest) {
  FileRead result;
  Handle handle(::CreateFileW(file.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr));
  if (!handle.valid()) {
    const DWORD error = ::GetLastError();
    if (IsMissing(error)) return result;  // Missing
    result.status = FileReadStatus::Unreadable;
    const std::string kind = KindProblem(file, INVALID_HANDLE_VALUE);
    result.problem = Describe(file, kind.empty() ? ErrorText(error) : kind);
    return result;
  }
  if (const std::string kind = KindProblem(file, handle.get()); !kind.empty()) {
    result.status = FileReadStatus::Unreadable;
    result.problem = Describe(file, kind);
    return result;
  }
  std::size_t done = 0;
  while (done < dest.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(dest.size() - done, 1u << 30));
    DWORD got = 0;
    if (!::ReadFile(handle.get(), dest.data() + done, chunk, &got, nullptr)) {
      result.status = FileReadStatus::Unreadable;
      result.problem = Describe(file, ErrorText(::GetLastError()));
      return result;
    }
    if (got == 0) break;
    done += got;
  }
  result.status = FileReadStatus::Read;
  result.size = done;
  return result;
}

bool WriteFileAtomically(const fs::path& file, std::initializer_list<std::span<const std::uint8_t>> parts,
                         std::string* problem) {
  fs::path target;
  std::string linkProblem;
  if (!ResolveLinks(file, target, linkProblem)) {
    SetProblem(problem, Describe(file, linkProblem));
    return false;
  }

  // An existing target must be a regular file this user can read and write: anything else is
  // reported and left in place, never replaced. A file marked read-only is the user's word that it
  // stays as it is (a move would replace it all the same).
  {
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
      SetProblem(problem, Describe(target, "is read-only"));
      return false;
    }
    Handle existing(::CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    const DWORD error = existing.valid() ? ERROR_SUCCESS : ::GetLastError();
    if (const std::string kind = KindProblem(target, existing.get()); !kind.empty()) {
      SetProblem(problem, Describe(target, kind));
      return false;
    }
    if (!existing.valid() && !IsMissing(error)) {
      SetProblem(problem, Describe(target, ErrorText(error)));
      return false;
    }
  }

  RemoveLeftoversOf(target);

  fs::path temp;
  Handle handle;
  DWORD createError = ERROR_SUCCESS;
  for (int attempt = 0; attempt < 100 && !handle.valid(); ++attempt) {
    temp = target;
    temp += safe_file_detail::TempSuffix();
    handle.Reset(::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (handle.valid()) break;
    createError = ::GetLastError();
    if (createError != ERROR_FILE_EXISTS && createError != ERROR_ALREADY_EXISTS) break;
  }
  if (!handle.valid()) {
    SetProblem(problem, Describe(target.parent_path(), "cannot create a file there: " + ErrorText(createError)));
    return false;
  }
  bool ok = true;
  for (const auto& part : parts) ok = ok && WriteWhole(handle.get(), part);
  ok = ok && ::FlushFileBuffers(handle.get()) != 0;
  const DWORD writeError = ok ? ERROR_SUCCESS : ::GetLastError();
  ok = handle.Close() && ok;
  if (!ok) {
    SetProblem(problem, Describe(target, "could not write the new content: " + ErrorText(writeError)));
    ::DeleteFileW(temp.c_str());
    return false;
  }
  if (!::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    SetProblem(problem, Describe(target, ErrorText(::GetLastError())));
    ::DeleteFileW(temp.c_str());
    return false;
  }
  return true;
}

bool RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
  // Without MOVEFILE_REPLACE_EXISTING the move fails when `to` exists.
  return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
}

bool CreatePrivateFolder(const fs::path& folder, std::string* problem) {
  // A new folder under the user's profile inherits the profile's access list: the user's own.
  if (::CreateDirectoryW(folder.c_str(), nullptr)) return true;
  const DWORD error = ::GetLastError();
  const DWORD attributes = ::GetFileAttributesW(folder.c_str());
  if (error == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return true;
  }
  SetProblem(problem, Describe(folder, error == ERROR_ALREADY_EXISTS ? "a file of that name is in the way"
                                                                     : ErrorText(error)));
  return false;
}

bool RemoveFileDurably(const fs::path& file) {
  if (!::DeleteFileW(file.c_str()) && !IsMissing(::GetLastError())) return false;
  return true;
}

}  // namespace velmora
