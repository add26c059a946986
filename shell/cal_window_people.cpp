// People: the companion address book, started on its own.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/message_box.h"
#include "platform/program_start.h"
#include "shell/cal_window.h"

namespace {
constexpr const char* kCompanionProgram = "ZELPH.EXE";
constexpr const char* kNotInstalledText = "Not installed in the VESPRIA directory of hard disk.";

// The companion's one argument: our data directory, whole, so it finds the
// same files whatever directory it works in.
std::string DataDirectoryArgument(const std::string& dataDirectory) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(dataDirectory, error);
  return error ? dataDirectory : absolute.lexically_normal().string();
}
}  // namespace

void TCalWindow::CMPeople() {
  // A fixed program name and a fixed argument list, started without a shell.
  const int result = platform::StartProgram(kCompanionProgram,
                                            {DataDirectoryArgument(state_.dataDirectory)});
  if (result == platform::kStartNotFound) {
    platform::MessageBox(nullptr, kNotInstalledText, kCompanionProgram,
                         platform::MessageIcon::None);
  }
}
