#pragma once
// Errors of Windows calls, turned into exceptions whose message a user can read.
#include <windows.h>

#include <stdexcept>
#include <string>

namespace holter::win32 {

// The system's own text for an error code (in the system's language), without the trailing line break.
std::string system_message(DWORD code);

// Throws std::runtime_error: what + ": " + the system's text for `code`.
[[noreturn]] void throw_error(const std::string& what, DWORD code);
[[noreturn]] void throw_last_error(const std::string& what);

}  // namespace holter::win32
