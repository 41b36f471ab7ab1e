#pragma once
// The file system port on Win32 (wide-character API; UTF-8 paths converted at the boundary).
#include "platform/file_system.h"

namespace holter::win32 {

class Win32FileSystem final : public platform::FileSystem {
public:
    bool file_exists(const std::string& path) const override;
    bool folder_exists(const std::string& path) const override;
    bool create_folder(const std::string& path) override;
    std::optional<std::string> read_file(const std::string& path) const override;
    void write_file(const std::string& path, const std::string& bytes) override;
    // Writes "<path>.new" (flushed to disk), then ReplaceFileW (keeps the old file's attributes and
    // security) or, for a new file, MoveFileExW with write-through; the temporary file is removed on failure.
    void replace_file(const std::string& path, const std::string& bytes) override;
};

}  // namespace holter::win32
