#pragma once
// The system changes of the font-size page on Win32: the undocumented SetupChangeFontSize of
// syssetup.dll, and the restart through ExitWindowsEx with the shutdown privilege enabled.
#include <windows.h>

#include <string>

#include "platform/system_setup.h"

namespace holter::win32 {

// A restart that lets every program save its documents: only a program that does not answer is closed
// by force (EWX_FORCE would end programs without asking them to save).
inline constexpr UINT kRestartFlags = EWX_REBOOT | EWX_FORCEIFHUNG;
// Recorded in the system's event log as a planned restart for an application's installation.
inline constexpr DWORD kRestartReason =
    SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_MINOR_INSTALLATION | SHTDN_REASON_FLAG_PLANNED;

class Win32SystemSetup final : public platform::SystemSetup {
public:
    bool SetupChangeFontSize(const std::string& size) override;
    bool RestartWindows() override;
};

// Calls `function` (BOOL WINAPI (HWND owner, LPCWSTR text)) of `library`, loaded from the system folder
// only (never from the program's or the current folder) and freed again whatever the call returned.
// False when the library or the function is missing or the function returns FALSE.
bool CallSystemTextFunction(const wchar_t* library, const char* function, const std::wstring& text);

// A library of the system folder only, never one of the program's or the current folder: through the
// system's System32 search where the system knows it, else by its full path in the system folder.
HMODULE LoadSystemLibrary(const wchar_t* library);
// The second way alone: the library's full path in the system folder.
HMODULE LoadSystemLibraryByPath(const wchar_t* library);

// Enables SeShutdownPrivilege in the process's token, keeping the other privileges; true when the token
// now holds it enabled.
bool EnableShutdownPrivilege();

}  // namespace holter::win32
