#pragma once
// The file system port on Win32 (wide-character API; UTF-8 paths converted at the boundary).
#include <windows.h>

#include <string>

#include "platform/file_system.h"

namespace holter::win32 {

class Win32FileSystem final : public platform::FileSystem {
public:
    bool FileExists(const std::string& path) const override;
    bool FolderExists(const std::string& path) const override;
    bool CreateFolder(const std::string& path) override;
    std::optional<std::string> ReadWholeFile(const std::string& path) const override;
    void WriteWholeFile(const std::string& path, const std::string& bytes) override;
    bool RemoveFile(const std::string& path) override;
    // Writes a new file beside the target under a name no file had (flushed to disk), then ReplaceFileW
    // (keeps the old file's attributes and security, and renames the old file to `keep_old_as` when given)
    // or, for a new file, MoveFileExW with write-through.
    void ReplaceWholeFile(const std::string& path, const std::string& bytes,
                          const std::string& keep_old_as = {}) override;
};

// What ReplaceWholeFile does after ReplaceFileW failed with `error`, `temporary` holding the whole new content.
// While the target is surely there, it is as it was: the temporary file is removed and the failure raised.
// Otherwise (ReplaceFileW's ERROR_UNABLE_TO_MOVE_REPLACEMENT and _2 can leave the target gone) the new
// content is moved into place and the save counts as done; when even that fails, the temporary file stays
// and the raised error names it, so that the content is never lost.
void settle_failed_replacement(const std::string& path, const std::wstring& temporary, DWORD error);

}  // namespace holter::win32
