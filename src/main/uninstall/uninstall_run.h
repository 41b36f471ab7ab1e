#pragma once
// Removing an installation: read its record, decide, remove what may go (files, then folders left
// empty, the desktop shortcut, the programs-list entry), and tell in one message what was kept and why.
// The uninstaller's own program file is not removed here: it is still running (see the Windows side).
#include <functional>
#include <string>
#include <vector>

#include "main/uninstall/install_record.h"
#include "main/uninstall/removal_plan.h"
#include "platform/file_system.h"
#include "platform/file_tree.h"
#include "platform/program_resources.h"
#include "platform/registry.h"

namespace holter::uninstall {

// The record in `folder` (ending in "\"). Throws DamagedRecord for a damaged one and std::runtime_error
// when there is none; the message ends in "Ничего не удалено." since nothing is touched then.
[[nodiscard]] InstallRecord ReadRecord(const std::string& target, const platform::FileSystem& files);

struct UninstallReport {
    RemovalPlan plan;
    std::vector<std::string> failed;  // what was to go but could not be removed (in use, no right)
    bool complete() const { return failed.empty(); }
};

using UninstallLog = std::function<void(const std::string& line)>;

// What a removal may take besides the recorded files inside the installation folder, as it finds things
// now: the only things outside the folder that a record can make it remove.
struct RemovalScope {
    std::string shortcut;      // the desktop shortcut the installer makes, in this user's desktop folder now
    std::string product_name;  // with the folder, what the suite's programs-list entries are named after
    std::string record_folder = {};  // where the record lies, ending in "\"; the installation folder when empty
    // False when the record lies where any user may write (the installation folder): it then removes no
    // entry of the machine's list, which only an administrator's protected record may.
    bool machine_entries = true;
    // The same shortcut on the public desktop, where an installation for every user puts it (/ALLUSERS, or
    // a run as the system account); empty when the system names no public desktop.
    std::string public_shortcut = {};
};

// The desktop shortcut the installer makes for `target`, where this user's desktop folder is now; empty
// when the system names no desktop folder.
std::string SuiteDesktopShortcut(const std::string& target, const platform::ProgramResources& resources,
                                 const platform::Registry& registry);

// The same shortcut in the desktop folder `desktop` (the public one, say); empty when `desktop` is.
std::string SuiteShortcutIn(const std::string& desktop, const std::string& target,
                            const platform::ProgramResources& resources);

// Carries out the plan. When everything that was to go has gone, the record goes as well; otherwise the
// record and the entry stay, so that the uninstaller can be run again to finish.
// A shortcut or an entry that the record names but that is not the suite's own (RemovalScope) is never
// removed, whoever wrote the record.
[[nodiscard]] UninstallReport RemoveInstallation(const std::string& target, const InstallRecord& record,
                                                 const RemovalScope& own, platform::FileTree& tree,
                                                 platform::Registry& registry, const UninstallLog& log);

// The closing message: what was kept and why (and what could not be removed).
std::string KeptMessage(const std::string& product_name, const UninstallReport& report);

// Why a file or folder was kept, as the message and the log say it.
std::string ReasonText(Reason reason);

}  // namespace holter::uninstall
