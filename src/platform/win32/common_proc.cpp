#include "platform/win32/common_proc.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/folder_paths.h"
#include "platform/win32/utf16.h"

namespace holter::win32 {

namespace {

// The shell takes lists of paths, each closed by a zero, the list by a second one.
std::wstring one_path_list(const std::string& path) {
    std::wstring list = widen(platform::without_trailing_separator(path));
    list.push_back(L'\0');
    list.push_back(L'\0');
    return list;
}

}  // namespace

bool ShellCopyFolder(const std::string& Source, const std::string& Dest) {
    const std::wstring from = one_path_list(Source);
    const std::wstring to = one_path_list(Dest);
    SHFILEOPSTRUCTW request{};
    request.wFunc = FO_COPY;
    request.pFrom = from.c_str();
    request.pTo = to.c_str();
    request.fFlags = FOF_FILESONLY;
    return SHFileOperationW(&request) == 0;
}

std::string GetWindowsFolder() {
    std::wstring buffer(MAX_PATH, L'\0');
    UINT length = GetWindowsDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
    if (length >= buffer.size()) {  // too small: the answer is the size needed, zero included
        buffer.assign(length, L'\0');
        length = GetWindowsDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
        if (length >= buffer.size()) return {};
    }
    buffer.resize(length);
    return platform::with_trailing_separator(narrow(buffer));
}

}  // namespace holter::win32
