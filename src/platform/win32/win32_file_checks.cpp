/*
 * Answers the installation's questions about files: which files a source tree holds and their
 * sizes, whether a file opens for reading as the copy opens it, whether another program holds a
 * file that must be replaced, and how much room a volume has. HeldOpen names the holders through
 * ProgramsHolding, which registers the file with a restart manager session that
 * RestartManagerSession ends on every way out.
 */
#include "platform/win32/win32_file_checks.h"

#include <windows.h>

#include <restartmanager.h>

#include "platform/file_routines.h"
#include "platform/folder_paths.h"
#include "platform/win32/folder_search.h"
#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_error.h"

namespace holter::win32 {
namespace {

void collect_tree_files(const std::string& folder, const std::string& relative, std::vector<platform::TreeFile>& files) {
    const std::string pattern = folder + "\\*.*";
    // A folder's own files are collected in a first pass and its subfolders walked in a second, so
    // its files come before those below it; relative grows by each subfolder name and a backslash,
    // for example "data\img\".
    ForEachFound(pattern, [&](const WIN32_FIND_DATAW& found) {
        const platform::FolderEntry entry = EntryOf(found);
        if (!platform::is_tree_file(entry)) return;
        // The size joins the two 32-bit halves: high 1 and low 5 give 4,294,967,301 bytes.
        files.push_back({relative + entry.name, (std::uint64_t{found.nFileSizeHigh} << 32) | found.nFileSizeLow});
    });
    ForEachFound(pattern, [&](const WIN32_FIND_DATAW& found) {
        const platform::FolderEntry entry = EntryOf(found);
        if (platform::is_tree_subfolder(entry))
            collect_tree_files(folder + "\\" + entry.name, relative + entry.name + "\\", files);
    });
}

// Only these two codes mean another open refused to share the file; a missing file or a lack of
// rights is not counted as held.
bool sharing_refused(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

// Ends a restart manager session on every way out.
class RestartManagerSession {
public:
    RestartManagerSession() {
        WCHAR key[CCH_RM_SESSION_KEY + 1]{};
        started_ = RmStartSession(&handle_, 0, key) == ERROR_SUCCESS;
    }
    ~RestartManagerSession() {
        if (started_) RmEndSession(handle_);
    }
    RestartManagerSession(const RestartManagerSession&) = delete;
    RestartManagerSession& operator=(const RestartManagerSession&) = delete;
    bool started() const { return started_; }
    DWORD handle() const { return handle_; }

private:
    DWORD handle_ = 0;
    bool started_ = false;
};

}  // namespace

std::vector<platform::TreeFile> Win32FileChecks::TreeFiles(const std::string& folder) const {
    std::vector<platform::TreeFile> files;
    collect_tree_files(platform::without_trailing_separator(folder), "", files);
    return files;
}

std::optional<std::uint64_t> Win32FileChecks::FileSize(const std::string& path) const {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(widen(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

std::optional<std::string> Win32FileChecks::ReadFailure(const std::string& path) const {
    // The copy opens its source this way.
    FileHandle file(CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return std::nullopt;
    const DWORD error = GetLastError();
    return platform::SystemReason(error, system_message(error));
}

std::optional<platform::FileHeld> Win32FileChecks::HeldOpen(const std::string& path) const {
    const std::wstring wide = widen(path);
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    // Replacing a file writes it or renames over it; a program that holds it without sharing either (a
    // running program's own files among them) makes this open fail with a sharing violation. A read-only
    // file cannot be opened for writing at all: for it the rename's access alone is tried.
    FileHandle file(CreateFileW(wide.c_str(), GENERIC_WRITE | DELETE, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
    DWORD error = file ? ERROR_SUCCESS : GetLastError();
    if (error == ERROR_ACCESS_DENIED) {
        FileHandle renamed(CreateFileW(wide.c_str(), DELETE, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
        error = renamed ? ERROR_SUCCESS : GetLastError();
    }
    // Any other outcome, success or a different failure such as a missing file, counts as not
    // held.
    if (!sharing_refused(error)) return std::nullopt;
    return platform::FileHeld{SystemErrorFor(path, error).what(), ProgramsHolding(wide)};
}

std::optional<std::uint64_t> Win32FileChecks::FreeBytes(const std::string& folder) const {
    ULARGE_INTEGER available{};
    // available counts the bytes open to the calling user, which disk quotas may make fewer than
    // the volume's free bytes.
    if (!GetDiskFreeSpaceExW(widen(platform::with_trailing_separator(folder)).c_str(), &available, nullptr, nullptr))
        return std::nullopt;
    return available.QuadPart;
}

std::vector<std::string> ProgramsHolding(const std::wstring& path) {
    std::vector<std::string> programs;
    RestartManagerSession session;
    if (!session.started()) return programs;
    LPCWSTR files[] = {path.c_str()};
    if (RmRegisterResources(session.handle(), 1, files, 0, nullptr, 0, nullptr) != ERROR_SUCCESS) return programs;
    UINT needed = 0, count = 0;
    DWORD reasons = 0;
    // The first call passes no buffer and only asks how many holders there are: with any it
    // answers ERROR_MORE_DATA and sets needed, with none ERROR_SUCCESS, which returns the empty
    // list.
    DWORD result = RmGetList(session.handle(), &needed, &count, nullptr, &reasons);
    if (result != ERROR_MORE_DATA || needed == 0) return programs;
    std::vector<RM_PROCESS_INFO> found(needed);
    // count tells the second call how many entries the vector has room for and comes back as the
    // number it filled; if more holders appeared in between, the call fails and the list stays
    // empty.
    count = needed;
    if (RmGetList(session.handle(), &needed, &count, found.data(), &reasons) != ERROR_SUCCESS) return programs;
    for (UINT i = 0; i < count; ++i) programs.push_back(narrow(found[i].strAppName));
    return programs;
}

}  // namespace holter::win32
