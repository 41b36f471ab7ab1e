#include "platform/win32/win32_system_setup.h"

#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"

namespace holter::win32 {

bool CallSystemTextFunction(const wchar_t* library, const char* function, const std::wstring& text) {
    const LibraryModule module(LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    if (!module) return false;
    using TextFunction = BOOL(WINAPI*)(HWND, LPCWSTR);
    const auto call = reinterpret_cast<TextFunction>(reinterpret_cast<void*>(GetProcAddress(module.get(), function)));
    if (!call) return false;
    return call(nullptr, text.c_str()) != FALSE;
}

bool EnableShutdownPrivilege() {
    HANDLE opened = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &opened)) return false;
    const KernelHandle token(opened);
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    if (!LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid)) return false;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    TOKEN_PRIVILEGES previous{};
    DWORD previous_size = sizeof previous;
    // Succeeds also when the token lacks the privilege; then the last error says so.
    if (!AdjustTokenPrivileges(token.get(), FALSE, &privileges, sizeof previous, &previous, &previous_size))
        return false;
    return GetLastError() == ERROR_SUCCESS;
}

bool Win32SystemSetup::SetupChangeFontSize(const std::string& size) {
    return CallSystemTextFunction(L"syssetup.dll", "SetupChangeFontSize", widen(size));
}

bool Win32SystemSetup::RestartWindows() {
    // Without the privilege the system refuses the request; that refusal is the answer.
    EnableShutdownPrivilege();
    return ExitWindowsEx(kRestartFlags, kRestartReason) != FALSE;
}

}  // namespace holter::win32
