#pragma once
#include <string>
#include <vector>

namespace platform {

inline constexpr int kStartOk = 33;       // above 31, as a started program always was
inline constexpr int kStartNotFound = 2;  // no such program beside us or on PATH
inline constexpr int kStartFailed = 11;   // found, but it would not start

// Starts another program on its own with exactly these arguments: no shell
// and no splitting of a command line, so nothing in an argument is ever
// read as a command. The program is looked for beside our own executable
// first, then on PATH. Nothing waits for it.
int StartProgram(const std::string& program, const std::vector<std::string>& arguments);

// Where StartProgram would find the program; empty when nowhere.
std::string FindProgram(const std::string& program);

}  // namespace platform
