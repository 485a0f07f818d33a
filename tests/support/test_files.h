#pragma once
// Temporary folders, whole-file reads and writes, and the odd kinds of file the file tests plant,
// on any system. Where a system has no such kind (FIFOs on Windows) or the test process may not
// make one (symbolic links on Windows), the maker returns false and the test leaves that case out.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace velmora::test_files {

// A new, empty folder under the system's temporary folder, named "velmora-<what>-XXXXXXXX";
// empty when none could be made.
inline std::filesystem::path MakeTempFolder(const std::string& what) {
  static std::atomic<unsigned> counter{0};
  std::mt19937_64 rng(std::random_device{}() ^ counter.fetch_add(1) ^
                      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return {};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "velmora-" + what + "-";
    for (int i = 0; i < 8; ++i) name.push_back("abcdefghijklmnopqrstuvwxyz0123456789"[rng() % 36]);
    const std::filesystem::path folder = base / name;
    if (std::filesystem::create_directory(folder, ec)) return folder;  // false when it existed
    if (ec) return {};
  }
  return {};
}

inline std::vector<std::uint8_t> Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Put(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The names in the folder (not below it), sorted.
inline std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::ranges::sort(names);
  return names;
}

// The file system's own number for a file (inode; file index on Windows): it stays with the file
// through a rename and changes when the file is replaced. 0 when the file cannot be looked at.
inline std::uint64_t FileIdentity(const std::filesystem::path& file) {
#if defined(_WIN32)
  const HANDLE handle = ::CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool ok = ::GetFileInformationByHandle(handle, &info) != 0;
  ::CloseHandle(handle);
  return ok ? (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow : 0;
#else
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_ino) : 0;
#endif
}

inline bool MakeFifo(const std::filesystem::path& path) {
#if defined(_WIN32)
  (void)path;
  return false;
#else
  return ::mkfifo(path.c_str(), 0644) == 0;
#endif
}

inline bool MakeSymlink(const std::filesystem::path& target, const std::filesystem::path& link) {
  std::error_code ec;
  std::filesystem::create_symlink(target, link, ec);
  return !ec;
}

}  // namespace velmora::test_files
