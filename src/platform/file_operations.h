#pragma once
// Port: the installer's file and process routines, as the deployment steps call them.
// Paths are UTF-8 with "\" separators, joined by plain concatenation (see each routine).
// The Windows adapter lives in win32/; native tests use a fake.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace holter::platform {

// Told between the blocks of a long copy how many bytes are done out of how many: the window pumps its
// messages there (a window that takes none for 5 seconds is marked as not responding) and can show the share.
using CopyProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Called between the 100 ms slices of a wait for a child program, so that the window keeps taking its
// messages while the program runs.
using KeepAlive = std::function<void()>;

// A file that a tree copy could not copy: its target path, and the message that says why (the system's
// text and "(код N)").
struct NotCopied {
    std::string path;
    std::string message;
    friend bool operator==(const NotCopied&, const NotCopied&) = default;
};

// How StartProgram's child program went: whether it started at all and, when it was waited for, its exit
// code (any 32-bit value, 0xFFFFFFFF included: it is never mistaken for "could not start").
struct ProgramRun {
    bool started = false;
    std::uint32_t exit_code = 0;  // 0 when not waited for
    std::string failure;          // when not started: what failed, the system's text and "(код N)"
};

class FileOperations {
public:
    virtual ~FileOperations() = default;

    // Appends Folder + name for every visible subfolder of Folder (which ends in "\"), except
    // ".", ".." and "WithOutAnswer", in the file system's order, after the entries already in List.
    virtual void ListSubfolders(const std::string& Folder, std::vector<std::string>& List) = 0;

    // Copies one file and gives Dest the last-write time of Source. Throws SystemError when
    // Source cannot be opened or Dest cannot be created (also over a read-only, hidden or system file),
    // before any byte is written; returns false when the transfer or the setting of the time fails.
    // Dest is whole or as it was: the content goes into a new file beside it, which replaces Dest only
    // when everything succeeded, and is removed otherwise. `progress`, when given, is called after each block.
    // With `KeepOldAs` (a free name in Dest's folder), a Dest that existed is not removed but renamed to it
    // in the same step that puts the new file in place, keeping its content, times and attributes.
    [[nodiscard]] virtual bool CopyOneFile(const std::string& Source, const std::string& Dest,
                                           const CopyProgress& progress = {}, const std::string& KeepOldAs = {}) = 0;

    // What undoing an installation needs. Each answers false when it could not do its part.
    // Puts the old copy that a replacement kept back in place of Path (whatever Path now is, read-only or
    // not), by renaming, so that it returns with its times and attributes.
    [[nodiscard]] virtual bool PutBackOldCopy(const std::string& OldCopy, const std::string& Path) = 0;
    // Removes a file, read-only or not.
    [[nodiscard]] virtual bool RemoveAnyFile(const std::string& Path) = 0;
    // Removes a folder when it is empty.
    [[nodiscard]] virtual bool RemoveEmptyFolder(const std::string& Path) = 0;

    // Copies a folder tree file by file (hidden and system files included, hidden and system
    // subfolders skipped), creating Dest with every missing level; deletes nothing. A read-only file of an
    // earlier copy is replaced (files copied from a CD come read-only); a hidden or system one that the
    // source is not is left as it is, since someone marked it on purpose. Goes on past every file it cannot
    // copy and returns them, each with what failed.
    [[nodiscard]] virtual std::vector<NotCopied> CopyFolderTree(const std::string& Source, const std::string& Dest) = 0;

    // Copies a folder through the system shell; true when the shell reports success.
    [[nodiscard]] virtual bool ShellCopyFolder(const std::string& Source, const std::string& Dest) = 0;

    // Sets or clears the read-only attribute of an existing file, keeping its other attributes.
    virtual void SetReadOnly(const std::string& Path, bool ReadOnly) = 0;

    // Starts the program (its own folder as working folder), waits for its end in 100 ms slices, calling
    // `keep_alive` (when given) after each slice, and returns its exit code; throws SystemError
    // when it cannot be started.
    [[nodiscard]] virtual std::uint32_t RunAndWait(const std::string& ProgramPath, const std::string& Parameters,
                                     std::uint16_t ShowCommand, const KeepAlive& keep_alive = {}) = 0;

    // Starts the program in the installer's current folder; with Wait, waits for its end (in 100 ms
    // slices, calling `keep_alive` after each when given). A program that cannot be started is an answer
    // the caller looks at, not an error: `started` is false and `failure` says why.
    [[nodiscard]] virtual ProgramRun StartProgram(const std::string& ProgramPath, std::uint16_t ShowCommand, bool Wait,
                                      const KeepAlive& keep_alive = {}) = 0;

    // The Windows folder with a trailing "\", or empty.
    virtual std::string GetWindowsFolder() = 0;
};

}  // namespace holter::platform
