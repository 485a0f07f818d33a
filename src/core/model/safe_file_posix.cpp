// safe_file.h on Linux and other POSIX systems.
#include "core/model/safe_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "core/model/safe_file_platform.h"
#include "core/model/utf8_path.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

std::string Describe(const fs::path& file, const std::string& what) { return PathToUtf8(file) + ": " + what; }
std::string ErrnoText(int error) { return std::strerror(error); }

// Closes a descriptor when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }
  ~Fd() { Close(); }
  int get() const { return fd_; }
  bool Close() {
    if (fd_ < 0) return true;
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0;
  }

 private:
  int fd_;
};

std::string KindName(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory";
  if (S_ISFIFO(mode)) return "is a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  if (S_ISSOCK(mode)) return "is a socket";
  return "is not a regular file";
}

bool WriteWhole(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The file a path finally names: symbolic links followed (also a dangling one, so that a save
// creates the file it leads to).
std::optional<fs::path> ResolveLinks(fs::path file) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(file, ec);
    if (st.type() != fs::file_type::symlink) return file;
    const fs::path target = fs::read_symlink(file, ec);
    if (ec) return std::nullopt;
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  return std::nullopt;  // a loop of links
}

void SetProblem(std::string* problem, std::string text) {
  if (problem) *problem = std::move(text);
}

}  // namespace

namespace safe_file_detail {

bool FlushFolder(const fs::path& folder) {
  Fd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

bool RemoveIfAbandoned(const fs::path& temp) {
  Fd fd(::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat held {};
  if (fd.get() < 0 || ::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode)) return false;
  // A running save holds its file locked until it is renamed; the kernel drops the lock of a
  // killed one.
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return false;
  struct stat named {};
  if (::lstat(temp.c_str(), &named) != 0 || named.st_dev != held.st_dev || named.st_ino != held.st_ino) return false;
  return ::unlink(temp.c_str()) == 0;
}

}  // namespace safe_file_detail

using safe_file_detail::FlushFolder;

FileRead ReadRegularFile(const fs::path& file, std::span<std::uint8_t> dest) {
  FileRead result;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  Fd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    const int error = errno;
    if (error == ENOENT) return result;  // Missing
    result.status = FileReadStatus::Unreadable;
    result.problem = Describe(file, ErrnoText(error));
    return result;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    result.status = FileReadStatus::Unreadable;
    result.problem = Describe(file, KindName(st.st_mode));
    return result;
  }
  std::size_t done = 0;
  while (done < dest.size()) {
    const ssize_t n = ::read(fd.get(), dest.data() + done, dest.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.status = FileReadStatus::Unreadable;
      result.problem = Describe(file, ErrnoText(errno));
      return result;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  result.status = FileReadStatus::Read;
  result.size = done;
  return result;
}

bool WriteFileAtomically(const fs::path& file, std::initializer_list<std::span<const std::uint8_t>> parts,
                         std::string* problem) {
  const auto resolved = ResolveLinks(file);
  if (!resolved) {
    SetProblem(problem, Describe(file, "too many levels of symbolic links"));
    return false;
  }
  const fs::path& target = *resolved;

  // An existing target must be a regular file this user can read and write: anything else is
  // reported and left in place, never replaced.
  std::optional<mode_t> keptMode;  // a replaced file's own mode
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      SetProblem(problem, Describe(target, KindName(st.st_mode)));
      return false;
    }
    if (::faccessat(AT_FDCWD, target.c_str(), R_OK | W_OK, AT_EACCESS) != 0) {
      SetProblem(problem, Describe(target, ErrnoText(errno)));
      return false;
    }
    keptMode = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    SetProblem(problem, Describe(target, ErrnoText(errno)));
    return false;
  }

  RemoveLeftoversOf(target);

  // The temporary file is created with the target's mode, or 0666 for a new file, narrowed by the
  // umask. It stays locked until it has been renamed, so that no other save takes it for a
  // leftover of a killed one.
  fs::path temp;
  Fd fd;
  int createError = 0;
  for (int attempt = 0; attempt < 100 && fd.get() < 0; ++attempt) {
    temp = target;
    temp += safe_file_detail::TempSuffix();
    fd.Reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, keptMode.value_or(0666)));
    if (fd.get() < 0) {
      createError = errno;
      if (createError != EEXIST) break;
      continue;
    }
    struct stat created {};
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(fd.get(), &created) != 0 || created.st_nlink == 0) {
      fd.Reset(-1);  // another save's clean-up took it for a leftover in the moment between
      createError = EEXIST;
    }
  }
  if (fd.get() < 0) {
    SetProblem(problem, Describe(target.parent_path(), "cannot create a file there: " + ErrnoText(createError)));
    return false;
  }
  // A replaced file keeps its own mode (the umask narrowed the temporary file's at creation).
  bool ok = !keptMode || ::fchmod(fd.get(), *keptMode) == 0;
  for (const auto& part : parts) ok = ok && WriteWhole(fd.get(), part);
  ok = ok && ::fsync(fd.get()) == 0;
  if (!ok) {
    SetProblem(problem, Describe(target, "could not write the new content: " + ErrnoText(errno)));
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    SetProblem(problem, Describe(target, ErrnoText(errno)));
    ::unlink(temp.c_str());
    return false;
  }
  fd.Close();  // the content is on disk already; the lock goes with the descriptor
  FlushFolder(target.parent_path());
  return true;
}

bool RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
    // File systems without RENAME_NOREPLACE: a hard link cannot replace either.
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
  }
  FlushFolder(to.parent_path());
  if (from.parent_path() != to.parent_path()) FlushFolder(from.parent_path());
  return true;
}

bool CreatePrivateFolder(const fs::path& folder, std::string* problem) {
  if (::mkdir(folder.c_str(), 0700) == 0) {
    FlushFolder(folder.parent_path());
    return true;
  }
  const int error = errno;
  struct stat st {};
  if (error == EEXIST && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  SetProblem(problem, Describe(folder, error == EEXIST ? "a file of that name is in the way" : ErrnoText(error)));
  return false;
}

bool RemoveFileDurably(const fs::path& file) {
  if (::unlink(file.c_str()) != 0 && errno != ENOENT) return false;
  FlushFolder(file.parent_path());
  return true;
}

}  // namespace velmora
