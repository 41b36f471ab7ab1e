/*
 * Records each change in the ChangeJournal before making it, so that a stopped run can be undone.
 * A path the journal does not hold yet is noted as created; when it already exists, it is replaced
 * and the old copy is kept under the name FileReplaced returns. A path already held passes
 * straight through, so the journal keeps only its first state. While the journal is open, removing
 * an unheld existing file and the unjournallable routines raise logic_error.
 */
#include "main/installation/journalled_files.h"

#include <stdexcept>

namespace holter::installation {

bool JournalledFileSystem::CreateFolder(const std::string& path) {
    // A failed creation is not journalled, since there is nothing to undo.
    if (!files_.CreateFolder(path)) return false;
    if (journal_.open()) journal_.FolderCreated(path);
    return true;
}

void JournalledFileSystem::WriteWholeFile(const std::string& path, const std::string& bytes) {
    if (journal_.open() && !journal_.Holds(path)) {
        if (files_.FileExists(path)) {
            files_.ReplaceWholeFile(path, bytes, journal_.FileReplaced(path));
            return;
        }
        // Written down before the write: a write that fails part-way leaves a file to remove.
        journal_.FileCreated(path);
    }
    files_.WriteWholeFile(path, bytes);
}

void JournalledFileSystem::ReplaceWholeFile(const std::string& path, const std::string& bytes,
                                            const std::string& keep_old_as) {
    if (journal_.open() && !journal_.Holds(path)) {
        if (files_.FileExists(path)) {
            // Here the caller's keep_old_as is dropped in favour of the journal's name; it is used
            // only when the journal is closed or already holds the path.
            files_.ReplaceWholeFile(path, bytes, journal_.FileReplaced(path));
            return;
        }
        journal_.FileCreated(path);
    }
    files_.ReplaceWholeFile(path, bytes, keep_old_as);
}

bool JournalledFileSystem::RemoveFile(const std::string& path) {
    // A missing path or a file the journal already holds goes through to the underlying removal.
    if (journal_.open() && files_.FileExists(path) && !journal_.Holds(path))
        throw std::logic_error("Файл " + path + " не создан этой установкой и не может быть удалён до её завершения");
    return files_.RemoveFile(path);
}

bool JournalledFileOperations::CopyOneFile(const std::string& Source, const std::string& Dest,
                                           const platform::CopyProgress& progress, const std::string& KeepOldAs) {
    if (journal_.open() && !journal_.Holds(Dest)) {
        if (files_.FileExists(Dest)) return operations_.CopyOneFile(Source, Dest, progress, journal_.FileReplaced(Dest));
        journal_.FileCreated(Dest);
    }
    return operations_.CopyOneFile(Source, Dest, progress, KeepOldAs);
}

std::vector<platform::NotCopied> JournalledFileOperations::CopyFolderTree(const std::string& Source,
                                                                         const std::string& Dest) {
    RefuseWhileOpen("CopyFolderTree");
    return operations_.CopyFolderTree(Source, Dest);
}

bool JournalledFileOperations::ShellCopyFolder(const std::string& Source, const std::string& Dest) {
    RefuseWhileOpen("ShellCopyFolder");
    return operations_.ShellCopyFolder(Source, Dest);
}

void JournalledFileOperations::SetReadOnly(const std::string& Path, bool ReadOnly) {
    RefuseWhileOpen("SetReadOnly");
    operations_.SetReadOnly(Path, ReadOnly);
}

void JournalledFileOperations::RefuseWhileOpen(const char* routine) const {
    if (journal_.open())
        throw std::logic_error(std::string(routine) + " cannot be undone and is not allowed before the point of no return");
}

}  // namespace holter::installation
