/*
 * Makes the /DIR and /LOG paths full against a base folder through the system's path functions.
 * Whenever trimming or the system leaves nothing usable, the entry comes back exactly as given.
 */
#include "main/program_run/win32/whole_paths.h"

#include <windows.h>
#include <shlwapi.h>

#include "main/installation/install_folder.h"
#include "platform/win32/utf16.h"

namespace holter::win32 {

std::string WholePath(const std::string& path, const std::wstring& base_folder) {
    const std::string trimmed = installation::TrimControl(path);
    if (trimmed.empty()) return path;
    std::wstring given = widen(trimmed);
    // "D:\x", "\x", "D:x" and "\\server\share" are not relative here: the system makes them whole as they stand.
    if (PathIsRelativeW(given.c_str())) given = base_folder + given;
    // Asked with no buffer, the system reports the size including the terminator.
    const DWORD needed = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::wstring whole(needed, L'\0');
    const DWORD length = GetFullPathNameW(given.c_str(), needed, whole.data(), nullptr);
    // The second call returns the length without the terminator; a length that fills the buffer
    // means the result did not fit, so the entry is kept as given.
    if (length == 0 || length >= needed) return path;
    whole.resize(length);
    return narrow(whole);
}

void MakePathsWhole(program_run::InstallOptions& options, const std::wstring& base_folder) {
    if (options.folder) options.folder = WholePath(*options.folder, base_folder);
    if (options.log_file) options.log_file = WholePath(*options.log_file, base_folder);
}

}  // namespace holter::win32
