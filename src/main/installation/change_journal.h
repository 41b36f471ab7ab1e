#pragma once
// The journal of what a run changes on disk up to the point where it starts programs that cannot be
// undone. Every folder the run creates, every file it creates and every file it replaces is written down
// before the change; a replaced file's old copy stays beside it, under a name of its own, until the run
// passes that point. A run that stops before it is undone in reverse order: new files and folders go, old
// files come back by renaming, with their times and attributes, so the target is as it was before the run.
#include <string>
#include <vector>

#include "platform/file_operations.h"
#include "platform/file_system.h"

namespace holter::installation {

// What undoing a run did.
struct UndoReport {
    int restored = 0;                   // files put back as they were
    int removed = 0;                    // files and folders the run had made, removed
    std::vector<std::string> failures;  // one readable line for each change that could not be undone
};

class ChangeJournal {
public:
    // Writes down each change; `files` tells which names are free and which files exist.
    explicit ChangeJournal(const platform::FileSystem& files) : files_(files) {}
    ChangeJournal(const ChangeJournal&) = delete;
    ChangeJournal& operator=(const ChangeJournal&) = delete;

    // Whether changes are still being written down (until Undo or Keep).
    bool open() const { return open_; }
    // Whether the run has already made or replaced this file (a further change needs no new old copy).
    bool Holds(const std::string& path) const;

    void FolderCreated(const std::string& path);
    void FileCreated(const std::string& path);
    // `path` is about to be replaced: returns the free name beside it that its old copy is to get.
    std::string FileReplaced(const std::string& path);

    // Undoes every change, newest first. Closes the journal.
    UndoReport Undo(platform::FileOperations& operations);
    // The run passed the point of no return: the old copies are removed. Closes the journal. Returns the
    // old copies that could not be removed (they stay beside their files, harmless).
    std::vector<std::string> Keep(platform::FileOperations& operations);

private:
    enum class Kind { Folder, File, Replaced };
    struct Change {
        Kind kind;
        std::string path;
        std::string old_copy;  // Replaced only
    };
    const platform::FileSystem& files_;
    std::vector<Change> changes_;
    bool open_ = true;
};

}  // namespace holter::installation
