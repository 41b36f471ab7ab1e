/*
 * Finds the verdict file named by the environment and appends verdict lines to it.
 * drive_and_record ties that to a driver's run and exit code.
 */
#include "support/verdict_file.h"

#include "platform/win32/handles.h"
#include "support/file_bytes.h"

#include <windows.h>

#include <cstdio>
#include <exception>

#include "platform/win32/utf16.h"

namespace holter::e2e {

std::wstring verdict_file() {
    wchar_t path[MAX_PATH * 2] = {};
    const DWORD length = GetEnvironmentVariableW(L"HOLTER_E2E_RESULT", path, MAX_PATH * 2);
    // The buffer holds 520 characters. When the value does not fit, GetEnvironmentVariableW
    // returns the size it needs, which is at least that; 0 means the variable is unset.
    if (length == 0 || length >= MAX_PATH * 2) return {};
    using DosName = wchar_t*(CDECL*)(const char*);
    // Only Wine's kernel32 exports this. On Windows the lookup yields null and the path is
    // returned unchanged.
    const auto dos_name = reinterpret_cast<DosName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (path[0] == L'/' && dos_name) {
        if (wchar_t* converted = dos_name(win32::narrow(path).c_str())) {
            std::wstring result = converted;
            // The converted name is allocated on the process heap, so it is freed there once
            // copied.
            HeapFree(GetProcessHeap(), 0, converted);
            return result;
        }
    }
    return path;
}

void record_verdict(const char* word) {
    const std::wstring path = verdict_file();
    if (path.empty()) return;
    append_bytes(path, std::string(word) + "\r\n");
}

int drive_and_record(const std::function<int()>& drive) {
    win32::ComApartment com;
    // Starting at 1 makes an escaping std::exception end as "failed" with exit code 1.
    int status = 1;
    try {
        status = drive();
    } catch (const std::exception& error) {
        std::printf("FAIL %s\n", error.what());
    }
    record_verdict(status == 0 ? "passed" : "failed");
    return status;
}

}  // namespace holter::e2e
