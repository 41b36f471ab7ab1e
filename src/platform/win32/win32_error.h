#pragma once
// Failed Windows calls, raised as platform::SystemError with the system's own text for the code.
#include <windows.h>

#include <string>

#include "platform/system_error.h"

namespace holter::win32 {

// The system's own text for an error code (in the system's language), without the trailing line break;
// empty when the system has none.
std::string system_message(DWORD code);

// The error for `code`: `what` (Russian: what failed), the system's text and "(код N)".
platform::SystemError SystemErrorFor(const std::string& what, DWORD code);

// Raises SystemErrorFor(what, code), or for the calling thread's last error.
[[noreturn]] void ThrowSystemError(const std::string& what, DWORD code);
[[noreturn]] void ThrowLastError(const std::string& what);

}  // namespace holter::win32
