#pragma once
// velmora-cli as a separate process, for the tests that kill it or run several at once, and the
// folder snapshots that tell what a run left behind.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#ifndef VELMORA_CLI_PATH
#error "VELMORA_CLI_PATH names the velmora-cli executable"
#endif

extern char** environ;

namespace velmora::cli_process {

namespace fs = std::filesystem;

// Starts velmora-cli with the arguments; its output goes to `log` (appended).
inline pid_t Start(const std::vector<std::string>& args, const fs::path& log) {
  std::vector<std::string> all = {VELMORA_CLI_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The exit status, or 128 + the signal that ended it.
inline int Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

inline int Run(const std::vector<std::string>& args, const fs::path& log) { return Wait(Start(args, log)); }

inline std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file below the folder (relative path -> content), links and FIFOs as a marker.
using Snapshot = std::map<std::string, std::string>;
inline Snapshot Take(const fs::path& folder) {
  Snapshot snapshot;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_directory() && !entry.is_symlink()) continue;
    snapshot[name] = entry.is_regular_file() && !entry.is_symlink() ? ReadText(entry.path()) : "<not a file>";
  }
  return snapshot;
}

inline fs::path MakeTempFolder(const std::string& what) {
  std::string pattern = (fs::temp_directory_path() / ("velmora-" + what + ".XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

}  // namespace velmora::cli_process
