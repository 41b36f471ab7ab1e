#include "platform/win32/new_sibling_file.h"

namespace holter::win32 {

NewSiblingFile::NewSiblingFile(const std::wstring& target) {
    // CREATE_NEW fails on any existing name, so a taken name is skipped, never reused. The counter keeps
    // the names of one process apart; the process id those of two installers running at once.
    static unsigned counter = 0;
    const std::wstring stem = target + L".~" + std::to_wstring(GetCurrentProcessId()) + L"-";
    for (int attempt = 0; attempt < 1000; ++attempt) {
        path_ = stem + std::to_wstring(++counter) + L".new";
        file_.reset(CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file_) return;
        error_ = GetLastError();
        if (error_ != ERROR_FILE_EXISTS && error_ != ERROR_ALREADY_EXISTS) break;
    }
    path_.clear();
}

NewSiblingFile::~NewSiblingFile() {
    file_.reset();
    if (!kept_ && !path_.empty()) DeleteFileW(path_.c_str());
}

bool NewSiblingFile::close() {
    if (!file_) return true;
    return CloseHandle(file_.release()) != FALSE;
}

bool NewSiblingFile::move_onto(const std::wstring& target, DWORD extra_flags) {
    close();
    if (!MoveFileExW(path_.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | extra_flags)) return false;
    kept_ = true;  // it is the target now
    return true;
}

}  // namespace holter::win32
