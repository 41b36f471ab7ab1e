#pragma once
// Changing a read-only file: renaming onto it or deleting it is refused until its read-only attribute is
// cleared (files copied from a CD come read-only). The attribute comes back when the change fails.
#include <windows.h>

#include <string>

namespace holter::win32 {

// Runs `change` (which returns whether it succeeded, its reason in GetLastError) on the file at `path`
// with its read-only attribute cleared.
template <class Change>
bool WithoutReadOnly(const std::wstring& path, Change change) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const bool read_only = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    if (read_only) SetFileAttributesW(path.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
    if (change()) return true;
    const DWORD error = GetLastError();
    if (read_only) SetFileAttributesW(path.c_str(), attributes);
    SetLastError(error);
    return false;
}

// Deletes a file, read-only or not.
inline bool DeleteEvenReadOnly(const std::wstring& path) {
    return WithoutReadOnly(path, [&] { return DeleteFileW(path.c_str()) != FALSE; });
}

}  // namespace holter::win32
