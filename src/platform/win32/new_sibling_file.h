#pragma once
// A new file beside a target, under a name that no file had before ("<target>.~<process>-<n>.new"): the
// content meant for the target is written there first and takes the target's place only when it is whole.
// A user's own file of a similar name is never opened, let alone overwritten. Unless it was moved into
// place or kept, the file is removed when its owner ends, on every way out.
#include <windows.h>

#include <string>

#include "platform/win32/handles.h"

namespace holter::win32 {

class NewSiblingFile {
public:
    // Creates the file for writing; when that fails, created() is false and error() tells why.
    explicit NewSiblingFile(const std::wstring& target);
    NewSiblingFile(const NewSiblingFile&) = delete;
    NewSiblingFile& operator=(const NewSiblingFile&) = delete;
    ~NewSiblingFile();

    bool created() const { return static_cast<bool>(file_); }
    DWORD error() const { return error_; }
    HANDLE handle() const { return file_.get(); }
    const std::wstring& path() const { return path_; }

    // Closes the file; false (reason in GetLastError) when the system reports that the close failed, as a
    // network share may do for data it could not write.
    bool close();
    // Moves the closed file onto the target, replacing a file there; false (reason in GetLastError) when
    // that fails, and the file stays where it was.
    bool move_onto(const std::wstring& target, DWORD extra_flags = 0);
    // The file stays on disk when its owner ends (it was renamed, or it holds content that must not be lost).
    void keep() { kept_ = true; }

private:
    FileHandle file_;
    std::wstring path_;
    DWORD error_ = ERROR_SUCCESS;
    bool kept_ = false;
};

}  // namespace holter::win32
