#pragma once
// One folder search (FindFirstFileW and FindNextFileW) with its handle closed on every way out, and the
// entry facts that the routines' filters look at.
#include <windows.h>

#include <string>

#include "platform/file_routines.h"
#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"

namespace holter::win32 {

inline platform::FolderEntry EntryOf(const WIN32_FIND_DATAW& found) {
    return {narrow(found.cFileName), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
            (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0,
            (found.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) != 0};
}

// Calls `take` with every entry that a search for `pattern` finds, in the file system's order.
// A pattern that finds nothing (or a folder that cannot be searched) calls it never.
template <typename Take>
void ForEachFound(const std::string& pattern, Take take) {
    WIN32_FIND_DATAW found{};
    FindHandle search(FindFirstFileW(widen(pattern).c_str(), &found));
    if (!search) return;
    do {
        take(found);
    } while (FindNextFileW(search.get(), &found));
}

}  // namespace holter::win32
