/*
 * Finds the folders the program works from by asking the system: its own path, its folder cut at
 * the last separator, the system folder and two shell folders. Failing to learn the program's path
 * or to make its folder current throws with the system's reason; the other lookups give an empty
 * string instead.
 */
#include "platform/win32/program_folder.h"

#include <shlobj.h>

#include <windows.h>

#include "platform/win32/utf16.h"
#include "platform/win32/win32_error.h"

namespace holter::win32 {

std::wstring program_path() {
    // The path may be longer than MAX_PATH (long-path aware systems): grow until it fits.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) ThrowLastError("Не удалось узнать имя файла программы");
        // GetModuleFileNameW returns the buffer's full size when it cut the name short, so only a
        // shorter length proves the whole name fit; a 260-character result in a 260-wide buffer
        // doubles it to 520 and asks again.
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::wstring program_folder() {
    std::wstring path = program_path();
    const size_t separator = path.find_last_of(L"\\/:");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

void make_program_folder_current() {
    const std::wstring folder = program_folder();
    if (!SetCurrentDirectoryW(folder.c_str())) ThrowLastError("Не удалось сделать текущей папку " + narrow(folder));
}

std::wstring system_folder() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

std::string program_files_folder() {
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, folder))) return {};
    return narrow(folder);
}

std::string PublicDesktopFolder() {
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, folder))) return {};
    return narrow(folder);
}

}  // namespace holter::win32
