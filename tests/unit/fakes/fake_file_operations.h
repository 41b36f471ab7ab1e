#pragma once
// An in-memory stand-in for the file and process routines, over the fake file system: file contents live
// there (so the other steps of a test see what was copied), while this fake keeps what that port cannot
// say: each entry's hidden, system and read-only attributes, its last-write time, and the order of the
// entries of a folder. The tree routines walk only entries that went through this fake (its add_file and
// add_folder, or its own copies). Programs "run" when their file exists; exit codes are set per program.
//
// It behaves as the Windows adapter does where the deployment can tell: the same entry filters, a
// missing source or target folder raises with the same wording, a copy over a read-only, hidden or system
// target raises (CopyOneFile) or is skipped (CopyFolderTree), a copy that fails part-way leaves the old
// target whole, times keep two-second steps, nothing is deleted. Failures can be injected per path, and every call is recorded in order.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/fake_file_system.h"
#include "platform/file_operations.h"
#include "platform/system_error.h"

namespace holter::test {

// The system's codes and texts that the fake's failures carry, as Windows gives them in Russian.
inline constexpr std::uint32_t kFileNotFound = 2, kPathNotFound = 3, kAccessDenied = 5, kSharingViolation = 32;
inline constexpr char kFileNotFoundText[] = "Не удается найти указанный файл.";
inline constexpr char kPathNotFoundText[] = "Системе не удается найти указанный путь.";
inline constexpr char kAccessDeniedText[] = "Отказано в доступе.";
inline constexpr char kSharingViolationText[] =
    "Процесс не может получить доступ к файлу, так как этот файл занят другим процессом.";

struct FakeAttributes {
    bool hidden = false;
    bool system = false;
    bool read_only = false;
    bool operator==(const FakeAttributes&) const = default;
};

class FakeFileOperations : public platform::FileOperations {
public:
    explicit FakeFileOperations(FakeFileSystem& files) : files_(files) {}

    // ---- set-up
    void add_folder(const std::string& path, FakeAttributes attributes = {});
    // The folder above must have been added; `time` is the last-write time in seconds.
    void add_file(const std::string& path, const std::string& bytes, FakeAttributes attributes = {},
                  std::int64_t time = 0);
    // CopyOneFile to this target returns false and leaves the target as it was (a transfer that broke off).
    void fail_copy_to(const std::string& dest) { failing_copies_.insert(FakeFileSystem::key(dest)); }
    // CopyOneFile from this source raises as an unreadable source does.
    void throw_on_copy_from(const std::string& source) { throwing_copies_.insert(FakeFileSystem::key(source)); }
    // PutBackOldCopy onto this path fails and leaves both files as they are.
    void fail_put_back_to(const std::string& path) { failing_put_backs_.insert(FakeFileSystem::key(path)); }
    // The exit code that the program at this path ends with (0 unless set).
    void set_exit_code(const std::string& program, std::uint32_t code) {
        exit_codes_[FakeFileSystem::key(program)] = code;
    }
    bool shell_copy_result = true;
    // A program "runs" for this many wait slices: RunAndWait and StartProgram (with Wait) call the
    // keep-alive this often before they return, as the Windows adapter does between its 100 ms slices.
    int wait_slices = 2;
    // Called when a program "starts", before its wait (tests look at the window's state there).
    std::function<void(const std::string& program)> on_program_start;
    // CopyOneFile tells its progress after each block of this many bytes, as the Windows adapter does.
    std::uint64_t progress_block = std::uint64_t{4} << 20;
    std::string windows_folder = "C:\\Windows\\";

    // ---- inspection
    FakeAttributes attributes(const std::string& path) const;
    std::int64_t write_time(const std::string& path) const;
    // The whole disk: every file with its content, attributes and time, and every folder. Two states are
    // the same when their snapshots are equal.
    std::map<std::string, std::string> snapshot() const;
    // The files a tree copy of `folder` would copy, relative to it, with their sizes.
    std::vector<std::pair<std::string, std::uint64_t>> tree_files(const std::string& folder) const;
    // Every call, in order, as "Routine(argument, argument, ...)".
    const std::vector<std::string>& calls() const { return calls_; }

    // ---- the port
    void ListSubfolders(const std::string& Folder, std::vector<std::string>& List) override;
    bool CopyOneFile(const std::string& Source, const std::string& Dest, const platform::CopyProgress& progress = {},
                     const std::string& KeepOldAs = {}) override;
    bool PutBackOldCopy(const std::string& OldCopy, const std::string& Path) override;
    bool RemoveAnyFile(const std::string& Path) override;
    bool RemoveEmptyFolder(const std::string& Path) override;
    std::vector<platform::NotCopied> CopyFolderTree(const std::string& Source, const std::string& Dest) override;
    bool ShellCopyFolder(const std::string& Source, const std::string& Dest) override;
    void SetReadOnly(const std::string& Path, bool ReadOnly) override;
    std::uint32_t RunAndWait(const std::string& ProgramPath, const std::string& Parameters,
                             std::uint16_t ShowCommand, const platform::KeepAlive& keep_alive = {}) override;
    platform::ProgramRun StartProgram(const std::string& ProgramPath, std::uint16_t ShowCommand, bool Wait,
                                      const platform::KeepAlive& keep_alive = {}) override;
    std::string GetWindowsFolder() override;

private:
    struct Entry {
        std::string name;  // as created
        bool folder = false;
        FakeAttributes attributes;
        std::int64_t time = 0;
    };
    // Entries of a folder in creation order (the order a search returns them).
    std::vector<const Entry*> children(const std::string& folder) const;
    Entry* find(const std::string& path);
    const Entry* find(const std::string& path) const;
    void remember(const std::string& path, Entry entry);
    void forget(const std::string& path);
    // Moves a file with its attributes and time to another name.
    void move_file(const std::string& from, const std::string& to);
    bool exists_as_folder(const std::string& path) const;
    // Creates dest with its missing levels, copies the files of source, then descends into its visible
    // subfolders (into every subfolder when `everything`, as the shell does).
    // Returns the files it could not copy.
    std::vector<platform::NotCopied> copy_tree_files(const std::string& source, const std::string& dest, bool everything);
    void record(std::string call) { calls_.push_back(std::move(call)); }
    void wait(const std::string& program, const platform::KeepAlive& keep_alive);

    FakeFileSystem& files_;
    std::map<std::u16string, Entry> entries_;
    std::vector<std::u16string> order_;  // keys in creation order
    std::set<std::u16string> failing_copies_, throwing_copies_, failing_put_backs_;
    std::map<std::u16string, std::uint32_t> exit_codes_;
    std::vector<std::string> calls_;
};

}  // namespace holter::test
