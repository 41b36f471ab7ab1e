/*
 * Models the file and process routines in memory: file contents live in the shared file system,
 * while a map of entries here holds each path's name, folder flag, attributes and time, and a key
 * list keeps the order in which they were created. Set-up and the port's copies write contents to
 * the file system and record entries through remember, while removals and moves go through forget,
 * so both stay in step. The tree routines walk only entries known here and ask the file system
 * whether each file still exists. Every port call is recorded first, before any failure check, so
 * a failing call still shows in calls().
 */
#include "fakes/fake_file_operations.h"

#include <algorithm>

#include "platform/folder_paths.h"
#include "platform/file_routines.h"

namespace holter::test {

namespace {

// Drops a trailing separator so that "C:\a\" and "C:\a" give the same key.
std::string stripped(const std::string& path) { return platform::without_trailing_separator(path); }

// The folder above an entry, as its key compares: "C:\a\b" -> "C:\a", "C:\a" -> "C:".
std::string parent_of(const std::string& path) {
    const std::string entry = stripped(path);
    const size_t last = entry.rfind('\\');
    // A path with no backslash gives an empty string.
    return last == std::string::npos ? std::string() : entry.substr(0, last);
}

// "C:\a\b.txt" gives "b.txt"; with no backslash, rfind gives npos, npos + 1 wraps to 0, and the
// whole string comes back.
std::string name_of(const std::string& path) {
    const std::string entry = stripped(path);
    return entry.substr(entry.rfind('\\') + 1);
}

// The DOS date and time keep even seconds only.
std::int64_t dos_time(std::int64_t seconds) { return seconds - ((seconds % 2) + 2) % 2; }

// Builds the platform's entry so that the platform's own filters decide what is listed or copied;
// read-only is not passed and never affects them.
platform::FolderEntry folder_entry(const std::string& name, bool folder, const FakeAttributes& attributes) {
    return {name, folder, attributes.hidden, attributes.system};
}

}  // namespace

// The entry's time is 0; a folder added twice keeps its first place in the order.
void FakeFileOperations::add_folder(const std::string& path, FakeAttributes attributes) {
    files_.add_folder(stripped(path));
    remember(path, Entry{name_of(path), true, attributes, 0});
}

// Re-adding an existing path replaces its entry but keeps its place among its folder's children.
void FakeFileOperations::add_file(const std::string& path, const std::string& bytes, FakeAttributes attributes,
                                  std::int64_t time) {
    files_.add_file(path, bytes);
    remember(path, Entry{name_of(path), false, attributes, time});
}

// An unknown path gives all attributes false.
FakeAttributes FakeFileOperations::attributes(const std::string& path) const {
    const Entry* entry = find(path);
    return entry ? entry->attributes : FakeAttributes{};
}

// An unknown path gives 0.
std::int64_t FakeFileOperations::write_time(const std::string& path) const {
    const Entry* entry = find(path);
    return entry ? entry->time : 0;
}

// Matches keys whose part before the last backslash equals the folder's key, so only direct
// children match: for "C:\a", "C:\a\b" matches (backslash at 4, key length 4), but "C:\a\b\c" (at
// 6) and "C:\ab" (at 2) do not. The pointers stay valid until their own entry is erased.
std::vector<const FakeFileOperations::Entry*> FakeFileOperations::children(const std::string& folder) const {
    std::vector<const Entry*> found;
    const std::u16string parent = FakeFileSystem::key(stripped(folder));
    for (const std::u16string& key : order_) {
        const size_t last = key.rfind(u'\\');
        if (last != std::u16string::npos && key.compare(0, last, parent) == 0 && last == parent.size())
            found.push_back(&entries_.at(key));
    }
    return found;
}

FakeFileOperations::Entry* FakeFileOperations::find(const std::string& path) {
    const auto found = entries_.find(FakeFileSystem::key(stripped(path)));
    return found == entries_.end() ? nullptr : &found->second;
}

const FakeFileOperations::Entry* FakeFileOperations::find(const std::string& path) const {
    const auto found = entries_.find(FakeFileSystem::key(stripped(path)));
    return found == entries_.end() ? nullptr : &found->second;
}

// Only a new key is appended to order_, so order_ holds the keys of entries_, each once.
void FakeFileOperations::remember(const std::string& path, Entry entry) {
    const std::u16string key = FakeFileSystem::key(stripped(path));
    if (entries_.count(key) == 0) order_.push_back(key);
    entries_[key] = std::move(entry);
}

// order_ is searched only when the map held the key, which keeps the two containers matching.
void FakeFileOperations::forget(const std::string& path) {
    const std::u16string key = FakeFileSystem::key(stripped(path));
    if (entries_.erase(key) != 0) order_.erase(std::find(order_.begin(), order_.end(), key));
}

// Asks the file system with and without the trailing separator, so either spelling that a test
// used is found.
bool FakeFileOperations::exists_as_folder(const std::string& path) const {
    return files_.FolderExists(stripped(path)) || files_.FolderExists(platform::with_trailing_separator(path));
}

// Appends Folder + name with no separator added, so Folder is expected to end in a backslash:
// "C:\a\" with child "b" gives "C:\a\b". List is not cleared, and a missing folder leaves it
// unchanged.
void FakeFileOperations::ListSubfolders(const std::string& Folder, std::vector<std::string>& List) {
    record("ListSubfolders(" + Folder + ")");
    if (!exists_as_folder(Folder)) return;
    for (const Entry* entry : children(Folder))
        if (platform::is_listed_subfolder(folder_entry(entry->name, entry->folder, entry->attributes)))
            List.push_back(Folder + entry->name);
}

// The checks run in order: injected throw, unreadable source, missing target folder, protected
// target, then injected failure. Each one exits before anything is written or moved aside.
bool FakeFileOperations::CopyOneFile(const std::string& Source, const std::string& Dest,
                                     const platform::CopyProgress& progress, const std::string& KeepOldAs) {
    record("CopyOneFile(" + Source + ", " + Dest + ")");
    if (throwing_copies_.count(FakeFileSystem::key(Source)))
        throw platform::SystemError(platform::file_open_failure_message(Source), kSharingViolation,
                                    kSharingViolationText);
    const std::optional<std::string> bytes = files_.ReadWholeFile(Source);
    if (!bytes)
        throw platform::SystemError(platform::file_open_failure_message(Source), kFileNotFound, kFileNotFoundText);
    if (!exists_as_folder(parent_of(Dest)))
        throw platform::SystemError(platform::file_create_failure_message(Dest), kPathNotFound, kPathNotFoundText);
    if (const Entry* target = find(Dest);
        target && (target->attributes.read_only || target->attributes.hidden || target->attributes.system))
        throw platform::SystemError(platform::file_create_failure_message(Dest), kAccessDenied, kAccessDeniedText);

    // A transfer that breaks off leaves the target as it was (or absent), as the adapter's copy into a new
    // file beside it does.
    if (failing_copies_.count(FakeFileSystem::key(Dest))) return false;
    // With a 4 MiB block, 10 MiB is reported as (4, 10), (8, 10) and (10, 10) MiB. An empty file
    // gives no calls.
    if (progress) {
        const std::uint64_t total = bytes->size();
        for (std::uint64_t done = 0; done < total;) {
            done = std::min<std::uint64_t>(total, done + progress_block);
            progress(done, total);
        }
    }
    // The old target moves aside with its attributes and time before the new bytes are written.
    if (!KeepOldAs.empty() && files_.FileExists(Dest)) move_file(Dest, KeepOldAs);
    files_.WriteWholeFile(Dest, *bytes);
    // The target loses any attributes and takes the source's time rounded down to an even second:
    // 7 gives 6, and -3 gives -4. An unknown source gives time 0.
    remember(Dest, Entry{name_of(Dest), false, {}, dos_time(write_time(Source))});
    return true;
}

// If the old copy is missing or the failure is injected, it returns false with nothing touched.
// Otherwise it drops the current file and entry, then moves the old copy with its attributes and
// time onto Path.
bool FakeFileOperations::PutBackOldCopy(const std::string& OldCopy, const std::string& Path) {
    record("PutBackOldCopy(" + OldCopy + ", " + Path + ")");
    if (!files_.FileExists(OldCopy) || failing_put_backs_.count(FakeFileSystem::key(Path))) return false;
    files_.RemoveFile(Path);
    forget(Path);
    move_file(OldCopy, Path);
    return true;
}

// The entry is forgotten even when the file system cannot remove the file; the result is the file
// system's.
bool FakeFileOperations::RemoveAnyFile(const std::string& Path) {
    record("RemoveAnyFile(" + Path + ")");
    forget(Path);
    return files_.RemoveFile(Path);
}

bool FakeFileOperations::RemoveEmptyFolder(const std::string& Path) {
    record("RemoveEmptyFolder(" + Path + ")");
    // The entry is kept when the folder is missing or not empty.
    if (!files_.remove_empty_folder(stripped(Path))) return false;
    forget(Path);
    return true;
}

// The rename's result is ignored, and the entry moves only if there was one.
void FakeFileOperations::move_file(const std::string& from, const std::string& to) {
    (void)files_.rename_file(from, to);
    if (const Entry* entry = find(from)) {
        // Copied before forget, which erases the node that `entry` points to. A new key lands last
        // in the order, while an existing target entry is replaced in its place.
        Entry moved = *entry;
        moved.name = name_of(to);
        forget(from);
        remember(to, std::move(moved));
    }
}

// A read-only, hidden file at time 6 gets " read-only hidden time 6" appended to its value. Every
// known entry gets at least " time N".
std::map<std::string, std::string> FakeFileOperations::snapshot() const {
    std::map<std::string, std::string> state = files_.snapshot();
    for (const auto& [key, entry] : entries_) {
        // Keys are turned back into UTF-8 to be looked up among the file system's paths.
        const std::string path = common::ini::utf16_to_utf8(key);
        const auto found = state.find(path);
        if (found == state.end()) continue;  // an entry whose file or folder went some other way
        found->second += std::string(entry.attributes.read_only ? " read-only" : "") +
                         (entry.attributes.hidden ? " hidden" : "") + (entry.attributes.system ? " system" : "") +
                         " time " + std::to_string(entry.time);
    }
    return state;
}

std::vector<std::pair<std::string, std::uint64_t>> FakeFileOperations::tree_files(const std::string& folder) const {
    std::vector<std::pair<std::string, std::uint64_t>> found;
    if (!exists_as_folder(folder)) return found;
    // Recursive through the self parameter. A file "x" in subfolder "s" is reported as "s\x".
    const auto walk = [&](const auto& self, const std::string& at, const std::string& relative) -> void {
        for (const Entry* entry : children(at)) {
            const platform::FolderEntry seen = folder_entry(entry->name, entry->folder, entry->attributes);
            const std::string path = stripped(at) + "\\" + entry->name;
            // An entry whose file a test removed through the file system is gone, as a search would say.
            if (platform::is_tree_file(seen) && files_.FileExists(path))
                found.emplace_back(relative + entry->name, files_.content(path)->size());
            else if (platform::is_tree_subfolder(seen))
                self(self, path, relative + entry->name + "\\");
        }
    };
    walk(walk, folder, "");
    return found;
}

std::vector<platform::NotCopied> FakeFileOperations::CopyFolderTree(const std::string& Source, const std::string& Dest) {
    record("CopyFolderTree(" + Source + ", " + Dest + ")");
    // Only the subfolders that the platform's tree filter accepts are descended into.
    return copy_tree_files(Source, Dest, false);
}

std::vector<platform::NotCopied> FakeFileOperations::copy_tree_files(const std::string& source, const std::string& dest,
                                                                      bool everything) {
    std::vector<platform::NotCopied> not_copied;
    const auto refuse = [&](const std::string& to, std::uint32_t code, const char* text) {
        not_copied.push_back({to, platform::SystemError(platform::tree_file_failure_message(to), code, text).what()});
    };
    // Every missing level of dest is created, with a plain entry, even when the source turns out
    // to be missing, so dest exists after any call.
    for (const std::string& level : platform::folder_levels(dest)) {
        if (exists_as_folder(level)) continue;
        files_.CreateFolder(level);
        remember(level, Entry{name_of(level), true, {}, 0});
    }
    if (!exists_as_folder(source)) return not_copied;
    const std::vector<const Entry*> entries = children(source);
    for (const Entry* entry : entries) {
        if (!platform::is_tree_file(folder_entry(entry->name, entry->folder, entry->attributes))) continue;
        const std::string to = dest + "\\" + entry->name;
        // A hidden or system target that the source does not match is refused, as Windows refuses it; a
        // read-only one (an earlier copy from a CD) is replaced. The tree copy goes on with the next file.
        if (const Entry* target = find(to); target && ((target->attributes.hidden && !entry->attributes.hidden) ||
                                                       (target->attributes.system && !entry->attributes.system))) {
            refuse(to, kAccessDenied, kAccessDeniedText);
            continue;
        }
        // A file removed from the file system since is not there to copy; one that cannot be read fails.
        if (!files_.FileExists(source + "\\" + entry->name)) continue;
        const std::optional<std::string> bytes = files_.ReadWholeFile(source + "\\" + entry->name);
        if (!bytes) {
            refuse(to, kSharingViolation, kSharingViolationText);
            continue;
        }
        // A write the file system refuses by throwing is reported as access denied, and the copy
        // goes on.
        try {
            files_.WriteWholeFile(to, *bytes);
        } catch (const std::runtime_error&) {
            refuse(to, kAccessDenied, kAccessDeniedText);
            continue;
        }
        // The entry copies the source's name, attributes and time unchanged, without the
        // even-second rounding that CopyOneFile applies.
        remember(to, *entry);
    }
    // Subfolders are walked only after all files of this level.
    for (const Entry* entry : entries) {
        const platform::FolderEntry subfolder = folder_entry(entry->name, entry->folder, entry->attributes);
        // In the "everything" mode, any folder entry is taken, hidden or system included.
        const bool take = everything ? subfolder.folder : platform::is_tree_subfolder(subfolder);
        if (!take) continue;
        for (auto& file : copy_tree_files(source + "\\" + entry->name, dest + "\\" + entry->name, everything))
            not_copied.push_back(std::move(file));
    }
    return not_copied;
}

// Returns false without copying when shell_copy_result is false or the source is missing.
// Otherwise it returns true only when no file was refused.
bool FakeFileOperations::ShellCopyFolder(const std::string& Source, const std::string& Dest) {
    record("ShellCopyFolder(" + Source + ", " + Dest + ")");
    const std::string source = stripped(Source), dest = stripped(Dest);
    if (!shell_copy_result || !exists_as_folder(source)) return false;
    // An existing target receives the copy one level deeper, under the source's name.
    return copy_tree_files(source, exists_as_folder(dest) ? dest + "\\" + name_of(source) : dest, true).empty();
}

void FakeFileOperations::SetReadOnly(const std::string& Path, bool ReadOnly) {
    record("SetReadOnly(" + Path + ", " + (ReadOnly ? "true" : "false") + ")");
    // An unknown path is ignored without error.
    if (Entry* entry = find(Path)) entry->attributes.read_only = ReadOnly;
}

// Parameters and ShowCommand are only recorded. A missing program raises, while an existing one
// waits and then gives its set exit code, or 0.
std::uint32_t FakeFileOperations::RunAndWait(const std::string& ProgramPath, const std::string& Parameters,
                                             std::uint16_t ShowCommand, const platform::KeepAlive& keep_alive) {
    record("RunAndWait(" + ProgramPath + ", " + Parameters + ", " + std::to_string(ShowCommand) + ")");
    if (!files_.FileExists(ProgramPath))
        throw platform::SystemError(platform::process_start_failure_message(ProgramPath), kFileNotFound, kFileNotFoundText);
    wait(ProgramPath, keep_alive);
    const auto code = exit_codes_.find(FakeFileSystem::key(ProgramPath));
    return code == exit_codes_.end() ? 0 : code->second;
}

// A missing program is reported in the returned record rather than raised. Without Wait it returns
// at once, so neither on_program_start nor the keep-alive is called.
platform::ProgramRun FakeFileOperations::StartProgram(const std::string& ProgramPath, std::uint16_t ShowCommand,
                                                      bool Wait, const platform::KeepAlive& keep_alive) {
    record("StartProgram(" + ProgramPath + ", " + std::to_string(ShowCommand) + ", " + (Wait ? "true" : "false") +
           ")");
    if (!files_.FileExists(ProgramPath))
        return {false, 0,
                platform::SystemError(platform::process_start_failure_message(ProgramPath), kFileNotFound,
                                      kFileNotFoundText)
                    .what()};
    if (!Wait) return {true, 0, {}};
    wait(ProgramPath, keep_alive);
    const auto code = exit_codes_.find(FakeFileSystem::key(ProgramPath));
    return {true, code == exit_codes_.end() ? 0 : code->second, {}};
}

// on_program_start runs before any keep-alive call. With no keep-alive set, the slices pass
// without any calls.
void FakeFileOperations::wait(const std::string& program, const platform::KeepAlive& keep_alive) {
    if (on_program_start) on_program_start(program);
    for (int slice = 0; slice < wait_slices; ++slice)
        if (keep_alive) keep_alive();
}

// Returns whatever the test set in windows_folder; the default ends in a backslash.
std::string FakeFileOperations::GetWindowsFolder() {
    record("GetWindowsFolder()");
    return windows_folder;
}

}  // namespace holter::test
