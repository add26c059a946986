/*
 * Finds the agent's executable and turns the current process into it. The search works on two
 * plain strings, and the exec step supplies them from /proc/self/exe and PATH, passing an empty
 * string for one it cannot get. Control comes back to the caller only with status 1, either
 * because no program was found or because execv failed.
 */
#include "cli/reminder_agent_exec.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "reminders/agent_files.h"

namespace cli {

namespace {

// The error_code overload makes a path that cannot be examined count as not runnable instead of
// throwing. The file test is needed beside X_OK because a directory can pass that one too.
bool Runnable(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindReminderAgent(const std::string& selfPath, const std::string& searchPath) {
  const std::filesystem::path name = reminders::kAgentProgramName;
  if (!selfPath.empty()) {
    const std::filesystem::path beside = std::filesystem::path(selfPath).parent_path() / name;
    if (Runnable(beside)) return beside.string();
  }
  if (searchPath.empty()) return {};
  std::size_t start = 0;
  // The <= lets a trailing colon give one last, empty entry: "/usr/bin:" has size 9 and its colon
  // at 8, so start becomes 9 and the substring is empty.
  while (start <= searchPath.size()) {
    std::size_t end = searchPath.find(':', start);
    if (end == std::string::npos) end = searchPath.size();
    const std::string directory = searchPath.substr(start, end - start);
    const std::filesystem::path candidate = std::filesystem::path(directory.empty() ? "." : directory) / name;
    if (Runnable(candidate)) return candidate.string();
    start = end + 1;
  }
  return {};
}

int ExecReminderAgent(int argc, char** argv) {
  // No application object exists yet to ask for the program's directory.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const char* searchPath = std::getenv("PATH");
  const std::string agent = FindReminderAgent(error ? std::string() : self.string(),
                                              searchPath ? searchPath : "");
  if (agent.empty()) {
    std::fprintf(stderr,
                 "vespria: the reminder agent %s is missing: it is neither beside %s nor on "
                 "PATH; install it with vespria\n",
                 reminders::kAgentProgramName,
                 error ? "this program" : self.string().c_str());
    return 1;
  }
  // The agent's own path takes the place of argv[0]. execv leaves the strings unchanged, which is
  // why the const_cast is acceptable.
  std::vector<char*> arguments{const_cast<char*>(agent.c_str())};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--reminders") != 0) arguments.push_back(argv[i]);
  }
  arguments.push_back(nullptr);
  ::execv(agent.c_str(), arguments.data());
  std::fprintf(stderr, "vespria: cannot start the reminder agent %s: %s\n", agent.c_str(),
               std::strerror(errno));
  return 1;
}

}  // namespace cli
