#pragma once
// Port: the file system as the installer sees it on Windows. Paths are UTF-8 with "\" separators.
// The Windows adapter lives in win32/; tests use an in-memory fake.
#include <optional>
#include <string>

namespace holter::platform {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool FileExists(const std::string& path) const = 0;
    virtual bool FolderExists(const std::string& path) const = 0;

    // Creates one folder whose parent exists; false when it cannot be created.
    [[nodiscard]] virtual bool CreateFolder(const std::string& path) = 0;

    // The whole content of a file, or nothing when it cannot be read.
    virtual std::optional<std::string> ReadWholeFile(const std::string& path) const = 0;

    // Creates or truncates the file and writes the bytes; throws std::runtime_error with a readable
    // message (naming the file and the system's reason) when that fails.
    virtual void WriteWholeFile(const std::string& path, const std::string& bytes) = 0;

    // Removes a file; false when there was none or it cannot be removed.
    virtual bool RemoveFile(const std::string& path) = 0;

    // Puts the bytes in place of the file's content in one step: they are written to a new file beside it,
    // which then replaces it, so that a failure part-way leaves the old file whole. Creates a missing file.
    // Where the system lost the old file on the way and the new one cannot be put in its place, the new
    // content stays in the file beside it, which the error names.
    // With `keep_old_as` (a free name in the file's folder), an existing file is not removed but renamed to
    // it in the step that puts the new content in place.
    // Throws like WriteWholeFile.
    virtual void ReplaceWholeFile(const std::string& path, const std::string& bytes,
                                  const std::string& keep_old_as = {}) = 0;
};

}  // namespace holter::platform
