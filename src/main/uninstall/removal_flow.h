#pragma once
// The whole removal as the uninstaller runs it: the log's heading, the question (unless silent), the
// record read, the removal, the closing message and the exit code. What it shows goes through
// RemovalDialogs (message boxes on Windows, a recorder in tests); the composition root lends it the rest.
//   RemovalRun run{target, silent, {tree, files, registry, resources}, dialogs, log, facts, remove_uninstaller};
//   return Uninstall(run);
#include <functional>
#include <string>

#include "main/program_run/install_log.h"
#include "platform/file_system.h"
#include "platform/file_tree.h"
#include "platform/program_resources.h"
#include "platform/registry.h"

namespace holter::uninstall {

inline constexpr int kCancelledExitCode = 1602;  // ERROR_INSTALL_USEREXIT: the user declined
inline constexpr char kRemovalQuestion[] = "Удалить комплекс \"Ордалин\"? База данных и настройки будут сохранены.";

// Port: what the removal asks and tells its user.
class RemovalDialogs {
public:
    enum class Style { Information, Warning, Error };
    virtual ~RemovalDialogs() = default;
    // The question with Yes and No, No the default; true only for Yes.
    [[nodiscard]] virtual bool Ask(const std::string& question) = 0;
    virtual void Tell(const std::string& text, Style style) = 0;
};

struct RemovalServices {
    platform::FileTree& tree;
    platform::FileSystem& files;
    platform::Registry& registry;
    const platform::ProgramResources& resources;
};

// What the heading of the removal's log names of the program and the system.
struct RemovalFacts {
    std::string installer_version;
    std::string windows_version;
    std::string command_line;
};

struct RemovalRun {
    std::string target;  // the installation folder, ending in "\"
    // Where the record lies, ending in "\" (the protected folder of a machine-wide entry); the installation
    // folder when empty. A record there removes no entry of the machine's list (RemovalScope).
    std::string record_folder;
    bool silent = false;  // no question and no message: the log and the exit code tell
    RemovalServices services;
    RemovalDialogs& dialogs;
    program_run::InstallLog& log;
    RemovalFacts facts;
    // Called once everything that was to go has gone: the uninstaller's own file (and its protected folder)
    // goes after it has ended.
    std::function<void()> remove_uninstaller;
    // The public desktop that every user sees, where an installation for every user put its shortcut; empty
    // when the system names none.
    std::string public_desktop = {};
};

// Runs the removal; its exit code (0 removed, 1602 declined, 1603 no record, a damaged one, or a file that
// could not be removed: the record and the entry then stay, so that the removal can be run again).
[[nodiscard]] int Uninstall(const RemovalRun& run);

}  // namespace holter::uninstall
