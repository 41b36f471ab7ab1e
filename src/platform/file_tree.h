#pragma once
// Port: a folder tree as the uninstaller sees it: what lies below a folder (with sizes and last-write
// times), and removing single files and empty folders. Paths are UTF-8 with "\" separators.
// The Windows adapter lives in win32/; native tests use a fake.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace holter::platform {

// What tells a file apart from a changed copy of it: its size in bytes and its last-write time in the
// system's own units (100-nanosecond ticks since 1 January 1601, UTC).
struct FileStamp {
    std::uint64_t size = 0;
    std::uint64_t write_time = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct TreeEntry {
    std::string path;  // relative to the listed folder, "\" between levels, no trailing "\"
    bool folder = false;
    FileStamp stamp;  // files only
};

// How a removal of a listed file went.
enum class ListedRemoval {
    removed,
    kept,    // no longer the file that was listed (changed, gone, a link, or outside the folder): untouched
    failed,  // it is, but cannot be removed (in use, no right)
};

class FileTree {
public:
    virtual ~FileTree() = default;

    // Every file and folder below `folder` (which ends in "\"), hidden and system ones included, each
    // folder before what it holds; empty when the folder does not exist.
    virtual std::vector<TreeEntry> List(const std::string& folder) const = 0;

    // The size and last-write time of one file; nothing when it is not there.
    virtual std::optional<FileStamp> Stamp(const std::string& path) const = 0;

    // Removes one file, read-only or not; false when it cannot be removed (in use, no right).
    virtual bool RemoveFile(const std::string& path) = 0;

    // Removes one file through a handle to it, read-only or not, only while it is still the file that was
    // listed: a plain file (a link or junction in its place is not followed), of the `listed` size and time,
    // lying inside `within` once every link on its way there is resolved.
    [[nodiscard]] virtual ListedRemoval RemoveListedFile(const std::string& path, const FileStamp& listed,
                                                         const std::string& within) = 0;

    // Removes one folder when it is empty; false when it holds something or cannot be removed.
    virtual bool RemoveEmptyFolder(const std::string& path) = 0;
};

}  // namespace holter::platform
