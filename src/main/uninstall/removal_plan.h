#pragma once
// What the uninstaller removes and what it keeps, decided from the install record and the installation
// folder as it is now, before anything is touched.
#include <string>
#include <vector>

#include "main/uninstall/install_record.h"
#include "platform/file_tree.h"

namespace holter::uninstall {

enum class Verdict {
    remove,
    keep,
    absent,  // recorded, but no longer there: nothing to do
};

enum class Reason {
    unchanged,     // a recorded file with the size and time it was left with: removed
    emptied,       // a recorded folder that holds nothing once the removals are done: removed
    changed,       // a recorded file that differs from what the installation left: the clinic's now
    missing,       // a recorded file or folder that is gone already
    database,      // the database folder DTAfb\ and everything in it
    settings,      // Settings\: holter.ini, the language file, the reference stores, lastnum.dta
    install_log,   // the installation log
    not_recorded,  // a file the installation did not lay down (the clinic's own)
    holds_files,   // a recorded folder that still holds something kept
};

struct Decision {
    std::string path;  // relative to the installation folder
    bool folder = false;
    Verdict verdict = Verdict::keep;
    Reason reason = Reason::unchanged;
    friend bool operator==(const Decision&, const Decision&) = default;
};

struct RemovalPlan {
    std::vector<Decision> files;    // recorded files, then the files nobody recorded
    std::vector<Decision> folders;  // recorded folders, deepest first (the order they are removed in)
};

// The folders and the file that are kept whatever the record says.
inline constexpr char kDatabaseFolder[] = "DTAfb";
inline constexpr char kSettingsFolder[] = "Settings";
inline constexpr char kInstallLogName[] = "install.log";

// `now` lists the installation folder (FileTree::list). The uninstaller's own files (the record and
// Uninstall.exe, removed last by the uninstaller itself) take no part.
[[nodiscard]] RemovalPlan PlanRemoval(const InstallRecord& record, const std::vector<platform::TreeEntry>& now);

// Whether `path` (relative) is kept whatever the record says, and why.
bool IsProtected(const std::string& path, Reason& reason);

}  // namespace holter::uninstall
