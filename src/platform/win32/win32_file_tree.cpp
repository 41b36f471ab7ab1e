#include "platform/win32/win32_file_tree.h"

#include <windows.h>

#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"

namespace holter::win32 {
namespace {

std::uint64_t joined(DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; }

void list_into(const std::wstring& folder, const std::string& relative, std::vector<platform::TreeEntry>& entries) {
    WIN32_FIND_DATAW found{};
    FindHandle search(FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
    if (!search) return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::string path = relative + narrow(name);
        const bool is_folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entries.push_back({path, is_folder,
                           {joined(found.nFileSizeHigh, found.nFileSizeLow),
                            joined(found.ftLastWriteTime.dwHighDateTime, found.ftLastWriteTime.dwLowDateTime)}});
        if (is_folder) {
            entries.back().stamp = {};
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) list_into(folder + name + L"\\", path + "\\", entries);
        }
    } while (FindNextFileW(search.get(), &found));
}

}  // namespace

std::vector<platform::TreeEntry> Win32FileTree::List(const std::string& folder) const {
    std::vector<platform::TreeEntry> entries;
    std::wstring base = widen(folder);
    if (!base.empty() && base.back() != L'\\') base += L'\\';
    list_into(base, "", entries);
    return entries;
}

std::optional<platform::FileStamp> Win32FileTree::Stamp(const std::string& path) const {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return platform::FileStamp{joined(data.nFileSizeHigh, data.nFileSizeLow),
                               joined(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime)};
}

bool Win32FileTree::RemoveFile(const std::string& path) {
    const std::wstring wide = widen(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if (DeleteFileW(wide.c_str())) return true;
    if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(wide.c_str(), attributes);
    return false;
}

bool Win32FileTree::RemoveEmptyFolder(const std::string& path) { return RemoveDirectoryW(widen(path).c_str()) != FALSE; }

}  // namespace holter::win32
