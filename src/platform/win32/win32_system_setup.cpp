#include "platform/win32/win32_system_setup.h"

#include "platform/win32/handles.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/utf16.h"

namespace holter::win32 {

HMODULE LoadSystemLibraryByPath(const wchar_t* library) {
    const std::wstring folder = system_folder();
    if (folder.empty()) return nullptr;
    const std::wstring path = folder + L"\\" + library;
    // The library's own dependencies are looked for beside it first, in the system folder.
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

HMODULE LoadSystemLibrary(const wchar_t* library) {
    if (HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return module;
    // Windows Vista and 7 without update KB2533623 do not know the flag and refuse it as a bad parameter.
    if (GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
    return LoadSystemLibraryByPath(library);
}

bool CallSystemTextFunction(const wchar_t* library, const char* function, const std::wstring& text) {
    const LibraryModule module(LoadSystemLibrary(library));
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
