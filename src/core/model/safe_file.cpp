// The parts of safe_file.h that are the same on every system; the system calls are in
// safe_file_posix.cpp and safe_file_windows.cpp.
#include "core/model/safe_file.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <string_view>
#include <system_error>

#include "core/model/safe_file_platform.h"
#include "core/model/this_process.h"
#include "core/model/utf8_path.h"

namespace velmora {

namespace fs = std::filesystem;

namespace safe_file_detail {

std::string TempSuffix() {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<unsigned> counter{0};
  std::random_device device;
  std::mt19937_64 rng((static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(ThisProcessId()) ^
                      (counter.fetch_add(1) * 0x9E3779B97F4A7C15ULL) ^
                      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::string suffix = ".tmp-";
  for (int i = 0; i < 6; ++i) suffix.push_back(kAlphabet[rng() % (sizeof(kAlphabet) - 1)]);
  return suffix;
}

}  // namespace safe_file_detail

std::optional<std::size_t> ReadFilePrefix(const fs::path& file, std::span<std::uint8_t> dest) {
  const FileRead read = ReadRegularFile(file, dest);
  if (read.status != FileReadStatus::Read) return std::nullopt;
  return read.size;
}

namespace {

bool IsTempSuffix(std::string_view suffix) {
  if (suffix.size() != kTempSuffixLength || suffix.substr(0, 5) != ".tmp-") return false;
  return std::ranges::all_of(suffix.substr(5), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

// The regular files in `folder` whose names `isTemp` accepts; symbolic links and folders of such
// names are not listed.
template <typename Predicate>
std::vector<fs::path> TempFilesIn(const fs::path& folder, Predicate isTemp) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code statError;
    if (isTemp(PathToUtf8(it->path().filename())) && it->symlink_status(statError).type() == fs::file_type::regular) {
      found.push_back(it->path());
    }
  }
  return found;
}

// Removes the temporary files in `folder` whose names `isLeftover` accepts and that no running
// save holds.
template <typename Predicate>
std::size_t RemoveAbandoned(const fs::path& folder, Predicate isLeftover) {
  std::size_t removed = 0;
  for (const fs::path& temp : TempFilesIn(folder, isLeftover)) {
    if (safe_file_detail::RemoveIfAbandoned(temp)) ++removed;
  }
  if (removed > 0) safe_file_detail::FlushFolder(folder);
  return removed;
}

}  // namespace

bool IsTempNameOf(const std::string& fileName, const std::string& targetName) {
  return !targetName.empty() && fileName.size() == targetName.size() + kTempSuffixLength &&
         fileName.starts_with(targetName) && IsTempSuffix(std::string_view(fileName).substr(targetName.size()));
}

bool IsLeftoverTempName(const std::string& fileName) {
  // Only the program's own .bin files and the macro commit's mark are saved this way.
  if (fileName.size() <= kTempSuffixLength + 4) return false;
  const std::string target = fileName.substr(0, fileName.size() - kTempSuffixLength);
  return (target.ends_with(".bin") || target == kMacroCommitMarkFileName) && IsTempNameOf(fileName, target);
}

std::vector<fs::path> FindLeftoverTempFiles(const fs::path& folder) {
  return TempFilesIn(folder, [](const std::string& name) { return IsLeftoverTempName(name); });
}

std::size_t RemoveLeftoverTempFiles(const fs::path& folder) {
  return RemoveAbandoned(folder, [](const std::string& name) { return IsLeftoverTempName(name); });
}

std::size_t RemoveLeftoversOf(const fs::path& target) {
  const std::string targetName = PathToUtf8(target.filename());
  return RemoveAbandoned(target.parent_path(),
                         [&](const std::string& name) { return IsTempNameOf(name, targetName); });
}

}  // namespace velmora
