#pragma once
#include <string_view>

namespace platform {

inline constexpr int kStartOk = 33;       // above 31, as a started program always was
inline constexpr int kStartNotFound = 2;  // the program could not be found or started

// Starts another program on its own, without a shell: the first blank-separated
// word (Windows-1252) names the program, the rest are its arguments. Nothing
// waits for it.
int StartProgram(std::string_view commandLine);

}  // namespace platform
