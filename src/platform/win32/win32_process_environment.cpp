/*
 * Answers questions about the installer's own process through Win32: its program folder in UTF-8,
 * a change of its current folder that throws with the system's last error on failure, and the
 * local clock's time.
 */
#include "platform/win32/win32_process_environment.h"

#include <windows.h>

#include "platform/win32/program_folder.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_error.h"

namespace holter::win32 {

std::string Win32ProcessEnvironment::ProgramFolder() const { return narrow(win32::program_folder()); }

void Win32ProcessEnvironment::SetCurrentFolder(const std::string& folder) {
    if (!SetCurrentDirectoryW(widen(folder).c_str())) ThrowLastError("Не удалось сделать текущей папку " + folder);
}

platform::LocalDateTime Win32ProcessEnvironment::LocalNow() const {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // The SYSTEMTIME fields are copied in order, year first and milliseconds last, in the
    // machine's local time zone.
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

}  // namespace holter::win32
