#include "support/verdict_file.h"

#include <windows.h>

#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"

namespace holter::e2e {

std::wstring verdict_file() {
    wchar_t path[MAX_PATH * 2] = {};
    const DWORD length = GetEnvironmentVariableW(L"HOLTER_E2E_RESULT", path, MAX_PATH * 2);
    if (length == 0 || length >= MAX_PATH * 2) return {};
    using DosName = wchar_t*(CDECL*)(const char*);
    const auto dos_name = reinterpret_cast<DosName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (path[0] == L'/' && dos_name) {
        if (wchar_t* converted = dos_name(win32::narrow(path).c_str())) {
            std::wstring result = converted;
            HeapFree(GetProcessHeap(), 0, converted);
            return result;
        }
    }
    return path;
}

void record_verdict(const char* word) {
    const std::wstring path = verdict_file();
    if (path.empty()) return;
    win32::FileHandle file(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    const std::string line = std::string(word) + "\r\n";
    DWORD written = 0;
    if (file) WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace holter::e2e
