#include "platform/win32/win32_file_operations.h"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "platform/file_routines.h"
#include "platform/folder_paths.h"
#include "platform/win32/common_proc.h"
#include "platform/win32/folder_search.h"
#include "platform/win32/handles.h"
#include "platform/win32/new_sibling_file.h"
#include "platform/win32/read_only_files.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_error.h"

namespace holter::win32 {

namespace {

// Calls `take` for every entry that a search for `pattern` finds, in the file system's order.
template <typename Take>
void for_each_entry(const std::string& pattern, Take take) {
    ForEachFound(pattern, [&](const WIN32_FIND_DATAW& found) { take(EntryOf(found)); });
}

bool present(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool is_folder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The destination gets the source's last-write time as the DOS date and time carry it: local time,
// two-second steps. False when any conversion or the setting fails (for instance a time before 1980).
bool carry_write_time(HANDLE source, HANDLE dest) {
    FILETIME written{}, local{};
    WORD dos_date = 0, dos_time = 0;
    return GetFileTime(source, nullptr, nullptr, &written) && FileTimeToLocalFileTime(&written, &local) &&
           FileTimeToDosDateTime(&local, &dos_date, &dos_time) && DosDateTimeToFileTime(dos_date, dos_time, &local) &&
           LocalFileTimeToFileTime(&local, &written) && SetFileTime(dest, nullptr, nullptr, &written);
}

// Raises the file-create error, as creating over it would, for a target that may not be replaced: a
// read-only, hidden or system file or a folder of that name (Windows refuses to create over those), or a
// file that cannot be opened for writing (no right to write, open in another program).
void refuse_unreplaceable_target(const std::string& Dest, const std::wstring& dest) {
    const DWORD attributes = GetFileAttributesW(dest.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    constexpr DWORD kUnreplaceable =
        FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;
    if (attributes & kUnreplaceable) ThrowSystemError(platform::file_create_failure_message(Dest), ERROR_ACCESS_DENIED);
    const FileHandle probe(CreateFileW(dest.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!probe) ThrowLastError(platform::file_create_failure_message(Dest));
}

// One file of a tree copy; 0 or the system's error code. A read-only target (an earlier copy from a CD)
// is made writable first, and keeps its attributes when the copy fails all the same; a hidden or system
// target that the source is not is refused as Windows refuses it (Wine would copy over it).
DWORD copy_tree_file(const std::string& source, const std::string& target, const platform::FolderEntry& entry) {
    const std::wstring to = widen(target);
    const DWORD attributes = GetFileAttributesW(to.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        const bool marked = ((attributes & FILE_ATTRIBUTE_HIDDEN) && !entry.hidden) ||
                            ((attributes & FILE_ATTRIBUTE_SYSTEM) && !entry.system);
        if (marked) return ERROR_ACCESS_DENIED;
        if ((attributes & FILE_ATTRIBUTE_READONLY) &&
            !SetFileAttributesW(to.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY}))
            return GetLastError();
    }
    if (CopyFileW(widen(source).c_str(), to.c_str(), FALSE)) return 0;
    const DWORD error = GetLastError();
    if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(to.c_str(), attributes);
    return error;
}

// Starts the program hidden or shown as asked, in a console of its own; null handles when it cannot, with
// the system's reason as the thread's last error.
PROCESS_INFORMATION start_process(std::wstring command_line, const std::wstring& working_folder,
                                  std::uint16_t show_command) {
    STARTUPINFOW startup{sizeof startup};
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = show_command;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS, nullptr,
                        working_folder.empty() ? nullptr : working_folder.c_str(), &startup, &process))
        return {};
    return process;
}

// Waits in slices of 100 ms until the process ends or the wait itself fails, calling keep_alive after
// each slice (the window pumps there), and returns its exit code.
DWORD wait_for_exit(HANDLE process, const platform::KeepAlive& keep_alive) {
    while (WaitForSingleObject(process, 100) == WAIT_TIMEOUT) {
        if (keep_alive) keep_alive();
    }
    DWORD exit_code = 0;
    GetExitCodeProcess(process, &exit_code);
    return exit_code;
}

}  // namespace

Win32FileOperations::Win32FileOperations(std::size_t copy_block_size, std::size_t copy_transfer_size)
    : copy_block_size_(copy_block_size ? copy_block_size : kDefaultCopyBlockSize),
      copy_transfer_size_(std::min(copy_block_size_, copy_transfer_size ? copy_transfer_size : kDefaultCopyTransferSize)) {}

void Win32FileOperations::ListSubfolders(const std::string& Folder, std::vector<std::string>& List) {
    for_each_entry(Folder + "*", [&](const platform::FolderEntry& entry) {
        if (platform::is_listed_subfolder(entry)) List.push_back(Folder + entry.name);
    });
}

bool Win32FileOperations::CopyOneFile(const std::string& Source, const std::string& Dest,
                                      const platform::CopyProgress& progress, const std::string& KeepOldAs) {
    FileHandle source(CreateFileW(widen(Source).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!source) ThrowLastError(platform::file_open_failure_message(Source));
    const std::wstring dest = widen(Dest);
    refuse_unreplaceable_target(Dest, dest);
    // The content goes into a new file beside the target, which takes the target's place only when it is
    // whole: a full disk or a read error part-way leaves the old file as it was.
    NewSiblingFile fresh(dest);
    if (!fresh.created()) ThrowSystemError(platform::file_create_failure_message(Dest), fresh.error());

    LARGE_INTEGER size{};
    const std::uint64_t total = GetFileSizeEx(source.get(), &size) ? static_cast<std::uint64_t>(size.QuadPart) : 0;
    std::uint64_t copied = 0;

    // The data goes through a buffer of 64 KiB (kDefaultCopyTransferSize), one read and one write at a time,
    // and progress is told after every 4 MiB block. Chosen by the median of rounds on a 1 GiB database file
    // under Wine 8 on ext4, two cores shared with other builds (2026-12-16):
    // - the real Install.exe, /VERYSILENT, its database copy as a ratio to CopyFileW's time in the same
    //   round (tools/benchmarks/peer-benchmark.sh, 6 rounds a run, two runs each, taking turns), the same
    //   build but for this size: pieces of 4 MiB 3.33 and 3.21 (2.26-4.31), pieces of 64 KiB 0.69 and 0.59
    //   (0.53-0.77); the NSIS installer's copy (CopyFileW in its own process) 0.62-0.66;
    // - the routine alone (copy_benchmark, 5 rounds a run, 9 runs; the range of the runs' medians, seconds):
    //   CopyFileW 0.60-1.18, pieces of 64 KiB 0.38-0.85, 128 KiB 0.44-1.24, 256 KiB 0.47-1.82, 512 KiB
    //   0.47-0.86, 1 MiB 0.44-0.92, 4 MiB 0.38-0.58, 16 MiB 0.36-0.89. On a quiet machine:
    //   64 KiB 0.37, 256 KiB 0.46, 1 MiB 0.78, 4 MiB 0.89 (0.44 to 1.05), 16 MiB 0.43, CopyFileW 0.76.
    // So 64 KiB: the fastest in the installer, where it counts, and fast alone on both machines; a piece that
    // small also stays in the processor's cache between the read and the write, and the 4 MiB buffer cost
    // 3.7 MiB of the installer's peak working set (43.2 against 39.4 MiB in the same runs). Why 4 MiB pieces
    // are that much slower in the installer than alone was not found. Unbuffered (FILE_FLAG_NO_BUFFERING) or
    // overlapped copies were not measured: 64 KiB pieces already reach the aim of 0.8.
    // The progress block stays 4 MiB: the window pumps there, and a pump per 64 KiB would be 16,384 calls to
    // the message queue per GiB (under Wine each a round trip to its server) instead of 256.
    const auto buffer = std::make_unique_for_overwrite<char[]>(copy_transfer_size_);
    std::uint64_t reported = 0;  // bytes done when progress was last told
    for (;;) {
        // A piece never crosses the end of a block, so that every block is told exactly when it is done.
        const std::uint64_t room = copy_block_size_ - (copied - reported);
        const DWORD wanted = static_cast<DWORD>(std::min<std::uint64_t>(copy_transfer_size_, room));
        DWORD got = 0;
        if (!ReadFile(source.get(), buffer.get(), wanted, &got, nullptr)) return false;
        for (DWORD done = 0; done < got;) {
            DWORD written = 0;
            if (!WriteFile(fresh.handle(), buffer.get() + done, got - done, &written, nullptr) || written == 0)
                return false;
            done += written;
        }
        copied += got;
        // After each whole block, and after the last part block once the end of the source is read.
        if (copied > reported && (got == 0 || copied - reported >= copy_block_size_)) {
            if (progress) progress(copied, total);
            reported = copied;
        }
        if (got == 0) break;
    }
    if (!carry_write_time(source.get(), fresh.handle()) || !fresh.close()) return false;
    if (KeepOldAs.empty() || !present(dest)) return fresh.move_onto(dest);
    // The old file steps aside under its kept name, then the new one takes its place; should that fail,
    // the old one comes back, so that Dest is never left missing.
    const std::wstring old_copy = widen(KeepOldAs);
    if (!MoveFileExW(dest.c_str(), old_copy.c_str(), 0)) return false;
    if (fresh.move_onto(dest)) return true;
    const DWORD error = GetLastError();
    MoveFileExW(old_copy.c_str(), dest.c_str(), 0);
    SetLastError(error);
    return false;
}

bool Win32FileOperations::PutBackOldCopy(const std::string& OldCopy, const std::string& Path) {
    const std::wstring path = widen(Path), old_copy = widen(OldCopy);
    return WithoutReadOnly(path, [&] {
        return MoveFileExW(old_copy.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    });
}

bool Win32FileOperations::RemoveAnyFile(const std::string& Path) {
    return DeleteEvenReadOnly(widen(Path));
}

bool Win32FileOperations::RemoveEmptyFolder(const std::string& Path) {
    return RemoveDirectoryW(widen(Path).c_str()) != FALSE;
}

std::vector<platform::NotCopied> Win32FileOperations::CopyFolderTree(const std::string& Source,
                                                                    const std::string& Dest) {
    if (!is_folder(widen(Dest))) {
        for (const std::string& level : platform::folder_levels(Dest)) {
            const std::wstring folder = widen(level);
            if (!is_folder(folder)) CreateDirectoryW(folder.c_str(), nullptr);
        }
    }
    std::vector<platform::NotCopied> not_copied;
    const std::string pattern = Source + "\\*.*";
    for_each_entry(pattern, [&](const platform::FolderEntry& entry) {
        if (!platform::is_tree_file(entry)) return;
        const std::string target = Dest + "\\" + entry.name;
        if (const DWORD error = copy_tree_file(Source + "\\" + entry.name, target, entry))
            not_copied.push_back({target, SystemErrorFor(platform::tree_file_failure_message(target), error).what()});
    });
    for_each_entry(pattern, [&](const platform::FolderEntry& entry) {
        if (!platform::is_tree_subfolder(entry)) return;
        for (auto& file : CopyFolderTree(Source + "\\" + entry.name, Dest + "\\" + entry.name))
            not_copied.push_back(std::move(file));
    });
    return not_copied;
}

bool Win32FileOperations::ShellCopyFolder(const std::string& Source, const std::string& Dest) {
    return win32::ShellCopyFolder(Source, Dest);
}

void Win32FileOperations::SetReadOnly(const std::string& Path, bool ReadOnly) {
    const std::wstring path = widen(Path);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    SetFileAttributesW(path.c_str(), ReadOnly ? attributes | FILE_ATTRIBUTE_READONLY
                                              : attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
}

std::uint32_t Win32FileOperations::RunAndWait(const std::string& ProgramPath, const std::string& Parameters,
                                              std::uint16_t ShowCommand, const platform::KeepAlive& keep_alive) {
    const PROCESS_INFORMATION started = start_process(widen(platform::run_and_wait_command_line(ProgramPath, Parameters)),
                                                      widen(platform::folder_part(ProgramPath)), ShowCommand);
    if (!started.hProcess) ThrowLastError(platform::process_start_failure_message(ProgramPath));
    const KernelHandle process(started.hProcess), thread(started.hThread);
    return wait_for_exit(process.get(), keep_alive);
}

platform::ProgramRun Win32FileOperations::StartProgram(const std::string& ProgramPath, std::uint16_t ShowCommand,
                                                       bool Wait, const platform::KeepAlive& keep_alive) {
    const PROCESS_INFORMATION started =
        start_process(widen(platform::start_program_command_line(ProgramPath)), {}, ShowCommand);
    if (!started.hProcess)
        return {false, 0, SystemErrorFor(platform::process_start_failure_message(ProgramPath), GetLastError()).what()};
    const KernelHandle process(started.hProcess), thread(started.hThread);
    if (!Wait) return {true, 0, {}};
    return {true, wait_for_exit(process.get(), keep_alive), {}};
}

std::string Win32FileOperations::GetWindowsFolder() { return win32::GetWindowsFolder(); }

}  // namespace holter::win32
