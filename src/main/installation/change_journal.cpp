#include "main/installation/change_journal.h"

#include <algorithm>

#include "common/ini/ini_text.h"

namespace holter::installation {
namespace {

// Paths compare as Windows compares them: letter case ignored, Cyrillic included.
bool SamePath(const std::string& a, const std::string& b) {
    return common::ini::equal_ignoring_case(common::ini::utf8_to_utf16(a), common::ini::utf8_to_utf16(b));
}

}  // namespace

bool ChangeJournal::Holds(const std::string& path) const {
    return std::any_of(changes_.begin(), changes_.end(),
                       [&](const Change& change) { return change.kind != Kind::Folder && SamePath(change.path, path); });
}

void ChangeJournal::FolderCreated(const std::string& path) { changes_.push_back({Kind::Folder, path, {}}); }

void ChangeJournal::FileCreated(const std::string& path) { changes_.push_back({Kind::File, path, {}}); }

std::string ChangeJournal::FileReplaced(const std::string& path) {
    // Beside the file, so that keeping it is a rename on the same volume; a name nobody else uses.
    std::string old_copy;
    for (int number = 1;; ++number) {
        old_copy = path + ".~" + std::to_string(number) + ".old";
        const bool taken = files_.FileExists(old_copy) || files_.FolderExists(old_copy) ||
                           std::any_of(changes_.begin(), changes_.end(),
                                       [&](const Change& change) { return SamePath(change.old_copy, old_copy); });
        if (!taken) break;
    }
    changes_.push_back({Kind::Replaced, path, old_copy});
    return old_copy;
}

UndoReport ChangeJournal::Undo(platform::FileOperations& operations) {
    open_ = false;
    UndoReport report;
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
        switch (change->kind) {
            case Kind::File:
                // A file that was never made (its creation failed first) has nothing to undo.
                if (!files_.FileExists(change->path)) break;
                if (operations.RemoveAnyFile(change->path))
                    ++report.removed;
                else
                    report.failures.push_back("Не удалось удалить файл " + change->path);
                break;
            case Kind::Replaced:
                // No old copy: the replacement never happened, the file is as it was.
                if (!files_.FileExists(change->old_copy)) break;
                if (operations.PutBackOldCopy(change->old_copy, change->path))
                    ++report.restored;
                else
                    report.failures.push_back("Не удалось восстановить файл " + change->path +
                                              ": его прежняя копия оставлена в " + change->old_copy);
                break;
            case Kind::Folder:
                // A folder that holds something else now (the installation log, a user's file) stays.
                if (files_.FolderExists(change->path) && operations.RemoveEmptyFolder(change->path))
                    ++report.removed;
                break;
        }
    }
    changes_.clear();
    return report;
}

std::vector<std::string> ChangeJournal::Keep(platform::FileOperations& operations) {
    open_ = false;
    std::vector<std::string> left;
    for (const Change& change : changes_)
        if (change.kind == Kind::Replaced && files_.FileExists(change.old_copy) &&
            !operations.RemoveAnyFile(change.old_copy))
            left.push_back(change.old_copy);
    changes_.clear();
    return left;
}

}  // namespace holter::installation
