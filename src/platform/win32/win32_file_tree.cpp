/*
 * Lists a folder tree and removes files and empty folders in it through Win32 wide-character
 * calls. List walks the tree depth first. It gives each entry a backslash-separated path relative
 * to the starting folder and, for files, a stamp of size and last-write time, each joined from the
 * two 32-bit halves Win32 reports. RemoveListedFile deletes a file only while it is still the file
 * that was listed: same stamp, not a link, and inside the given folder once paths are resolved. It
 * must also be the same volume and file index when reopened for deletion, and the deletion goes
 * through that reopened handle.
 */
#include "platform/win32/win32_file_tree.h"

#include <windows.h>

#include "platform/win32/handles.h"
#include "platform/win32/read_only_files.h"
#include "platform/win32/utf16.h"

namespace holter::win32 {
namespace {

// Puts high in the top 32 bits: high 1 and low 5 give 4294967296 + 5 = 4294967301.
std::uint64_t joined(DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; }

void list_into(const std::wstring& folder, const std::string& relative, std::vector<platform::TreeEntry>& entries) {
    WIN32_FIND_DATAW found{};
    // The folder path already ends in a backslash, so "*" matches every name in it. A folder that
    // cannot be searched adds no entries and gives no error.
    FindHandle search(FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
    if (!search) return;
    do {
        const std::wstring name = found.cFileName;
        // In a do-while, continue jumps to the condition, so FindNextFileW still advances past "."
        // and "..".
        if (name == L"." || name == L"..") continue;
        const std::string path = relative + narrow(name);
        const bool is_folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entries.push_back({path, is_folder,
                           {joined(found.nFileSizeHigh, found.nFileSizeLow),
                            joined(found.ftLastWriteTime.dwHighDateTime, found.ftLastWriteTime.dwLowDateTime)}});
        if (is_folder) {
            // Folders keep an empty stamp; only files are compared by size and time.
            entries.back().stamp = {};
            // Each folder's entry is pushed before its contents, so parents always come before
            // their children in the list.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) list_into(folder + name + L"\\", path + "\\", entries);
        }
    } while (FindNextFileW(search.get(), &found));
}

}  // namespace

std::vector<platform::TreeEntry> Win32FileTree::List(const std::string& folder) const {
    std::vector<platform::TreeEntry> entries;
    std::wstring base = widen(folder);
    // Example: "C:\app" becomes "C:\app\", and a file two levels down is listed as "sub\a.txt". An
    // empty folder stays empty, so the search runs on "*" in the current folder.
    if (!base.empty() && base.back() != L'\\') base += L'\\';
    list_into(base, "", entries);
    return entries;
}

std::optional<platform::FileStamp> Win32FileTree::Stamp(const std::string& path) const {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // A folder, or any path whose attributes cannot be read, gives no stamp.
    if (!GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return platform::FileStamp{joined(data.nFileSizeHigh, data.nFileSizeLow),
                               joined(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime)};
}

bool Win32FileTree::RemoveFile(const std::string& path) {
    const std::wstring wide = widen(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    // A missing path or a folder is refused before any attribute is touched.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    return DeleteEvenReadOnly(wide);
}

namespace {

// The path of an open file or folder with every link and junction on its way resolved, in upper case;
// empty when the system cannot tell it.
std::wstring final_path(HANDLE handle) {
    // A buffer of MAX_PATH * 4 = 1040 characters. When the path does not fit, the call returns the
    // size it needs, which is at least the buffer's length, so that case gives empty too.
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetFinalPathNameByHandleW(handle, path, MAX_PATH * 4, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0 || length >= MAX_PATH * 4) return {};
    std::wstring text(path, length);
    // Upper-casing both sides makes the prefix test below ignore case, as Windows file names do.
    CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// Whether the open file lies inside `folder`, both resolved.
bool lies_within(HANDLE file, const std::string& folder) {
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder, and attribute access is
    // all it asks for.
    const FileHandle opened(CreateFileW(widen(folder).c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!opened) return false;
    std::wstring base = final_path(opened.get());
    const std::wstring path = final_path(file);
    if (base.empty() || path.empty()) return false;
    if (base.back() != L'\\') base += L'\\';
    // A strict prefix that ends in a backslash: a base of "C:\APP\" takes "C:\APP\A.TXT" but not
    // "C:\APPX\A.TXT", nor the folder itself.
    return path.size() > base.size() && path.compare(0, base.size(), base) == 0;
}

// Opens the file itself (a link in its place is opened as the link, never followed) with `access`, sharing
// everything, so that nobody who holds it open is disturbed.
FileHandle open_itself(const std::wstring& path, DWORD access) {
    return FileHandle(CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

bool same_file(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    // The volume serial and the 64-bit file index identify one file on a volume, whatever name
    // reaches it.
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace

platform::ListedRemoval Win32FileTree::RemoveListedFile(const std::string& path, const platform::FileStamp& listed,
                                                        const std::string& within) {
    using platform::ListedRemoval;
    const std::wstring wide = widen(path);
    // First a look through a handle that asks for nothing but the attributes, which any file grants.
    const FileHandle looked(open_itself(wide, FILE_READ_ATTRIBUTES));
    if (!looked) {
        const DWORD error = GetLastError();
        // A file that is already gone counts as kept, since there is nothing to remove; other open
        // errors count as failed.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ListedRemoval::kept : ListedRemoval::failed;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(looked.get(), &info)) return ListedRemoval::failed;
    // Links and folders are never removed here, even when listed.
    if (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) return ListedRemoval::kept;
    const platform::FileStamp now{joined(info.nFileSizeHigh, info.nFileSizeLow),
                                  joined(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)};
    // A changed stamp means the file changed since it was listed. Not lying within means the path
    // leads outside the folder, for example through a junction on the way.
    if (now != listed || !lies_within(looked.get(), within)) return ListedRemoval::kept;

    // A read-only file cannot be deleted, nor (under Wine, for an ordinary user) even opened for deletion.
    const bool read_only = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    if (read_only && !SetFileAttributesW(wide.c_str(), info.dwFileAttributes & ~DWORD{FILE_ATTRIBUTE_READONLY}))
        return ListedRemoval::failed;
    // Restores the original attributes, read-only included, when the file could not be removed.
    const auto put_back = [&] {
        if (read_only) SetFileAttributesW(wide.c_str(), info.dwFileAttributes);
    };
    // Deleted through a handle to the very file looked at: anything put in its place since is left alone.
    const FileHandle file(open_itself(wide, DELETE | FILE_READ_ATTRIBUTES));
    BY_HANDLE_FILE_INFORMATION again{};
    if (!file || !GetFileInformationByHandle(file.get(), &again)) {
        put_back();
        return ListedRemoval::failed;
    }
    if (!same_file(info, again) || (again.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return ListedRemoval::kept;
    // Marks the opened file for deletion. It goes when every handle to it is closed, including the
    // two held here, which close when this function returns.
    FILE_DISPOSITION_INFO disposition{TRUE};
    if (SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition, sizeof disposition))
        return ListedRemoval::removed;
    put_back();
    return ListedRemoval::failed;
}

// RemoveDirectoryW refuses a folder that still has entries, so only an empty folder goes.
bool Win32FileTree::RemoveEmptyFolder(const std::string& path) { return RemoveDirectoryW(widen(path).c_str()) != FALSE; }

}  // namespace holter::win32
