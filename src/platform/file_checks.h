#pragma once
// Port: what an installation asks of the disk before it changes anything: which files a folder tree
// holds, whether a file can be read or replaced now, and how much room a volume has. Nothing here
// changes the disk. Paths are UTF-8 with "\" separators. The Windows adapter lives in win32/.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace holter::platform {

// One file of a folder tree: its path below the listed folder ("\" between levels) and its size.
struct TreeFile {
    std::string path;
    std::uint64_t size = 0;
    friend bool operator==(const TreeFile&, const TreeFile&) = default;
};

// A file that cannot be replaced now because another program holds it open.
struct FileHeld {
    std::string reason;                  // the path, the system's text and "(код N)"
    std::vector<std::string> programs;   // the programs that hold it, where the system can tell
};

class FileChecks {
public:
    virtual ~FileChecks() = default;

    // The files that a tree copy of `folder` copies (every file, hidden and system ones included, in every
    // visible subfolder), with their sizes; empty when the folder does not exist.
    virtual std::vector<TreeFile> TreeFiles(const std::string& folder) const = 0;

    // The size of a file; nothing when there is no such file.
    virtual std::optional<std::uint64_t> FileSize(const std::string& path) const = 0;

    // Nothing when the file can be opened for reading now; otherwise why not (the system's text and code).
    virtual std::optional<std::string> ReadFailure(const std::string& path) const = 0;

    // Nothing when the file is missing or no other program holds it in a way that keeps it from being
    // replaced; otherwise what holds it. A file that only lacks the right to be written is not "held".
    virtual std::optional<FileHeld> HeldOpen(const std::string& path) const = 0;

    // The bytes free for this user on the volume that holds `folder` (an existing folder); nothing when
    // the system cannot tell.
    virtual std::optional<std::uint64_t> FreeBytes(const std::string& folder) const = 0;
};

}  // namespace holter::platform
