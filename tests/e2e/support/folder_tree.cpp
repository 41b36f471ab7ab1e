/*
 * Copies folder trees with Win32 calls for each file and folder, walking them with
 * std::filesystem, and removes them again.
 */
#include "folder_tree.h"

#include <windows.h>

namespace holter::e2e {

namespace fs = std::filesystem;

bool copy_tree(const fs::path& from, const fs::path& to) {
    // An existing target folder is accepted, and CopyFileW below overwrites any file already in
    // it.
    if (!CreateDirectoryW(to.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(from, error)) {
        const fs::path copy = to / entry.path().filename();
        if (entry.is_directory() ? !copy_tree(entry.path(), copy)
                                 : !CopyFileW(entry.path().c_str(), copy.c_str(), FALSE))
            return false;
    }
    return !error;
}

void remove_tree(const fs::path& folder) {
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    // Errors are swallowed here, so a tree that cannot be walked or removed stays without notice.
    fs::remove_all(folder, error);
}

}  // namespace holter::e2e
