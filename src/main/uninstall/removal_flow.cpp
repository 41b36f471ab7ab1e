/*
 * Runs one removal from its heading to its exit code. The steps are: log the run, ask unless
 * silent, read the record, remove, drop the uninstaller's own file on a complete removal, then
 * tell the outcome. Every return goes through Finish, so the log's last two lines are always the
 * outcome and the code. A record that is missing or cannot be parsed ends the run with
 * kInstallFailure before anything is touched.
 */
#include "main/uninstall/removal_flow.h"

#include <exception>

#include "main/installation/string_resources.h"
#include "main/program_run/exit_codes.h"
#include "main/uninstall/uninstall_run.h"

namespace holter::uninstall {
namespace {

namespace exit_code = program_run::exit_code;
using Style = RemovalDialogs::Style;

// The removal's last two lines: how it ended and its exit code.
int Finish(const RemovalRun& run, int code, const std::string& outcome) {
    // Writes the outcome line first and the code line last.
    run.log.Line(outcome);
    run.log.Line("Код завершения: " + std::to_string(code));
    return code;
}

void Tell(const RemovalRun& run, const std::string& text, Style style) {
    // Silence mutes only the dialogs; the log still receives every line.
    if (!run.silent) run.dialogs.Tell(text, style);
}

}  // namespace

int Uninstall(const RemovalRun& run) {
    run.log.Line("==== " + program_run::FormatDateTime(run.log.Now()) + " Удаление комплекса, версия программы " +
                 run.facts.installer_version + ", " + run.facts.windows_version);
    run.log.Line("Командная строка: " + run.facts.command_line);
    run.log.Line("Папка установки: " + run.target);
    // Declining returns 1602 before the record is even read.
    if (!run.silent && !run.dialogs.Ask(kRemovalQuestion))
        return Finish(run, kCancelledExitCode, "Удаление отменено пользователем.");

    InstallRecord record;
    try {
        // A separate record folder, when given, is where the record is looked for; otherwise the
        // installation folder.
        record = ReadRecord(run.record_folder.empty() ? run.target : run.record_folder, run.services.files);
    } catch (const std::exception& error) {
        Tell(run, error.what(), Style::Error);
        return Finish(run, exit_code::kInstallFailure, error.what());
    }
    const std::string product = run.services.resources.Text(installation::kProductNameResource);
    // The fourth field lets machine-wide entries go only when the record lies in its own folder,
    // apart from the installation folder. Both shortcut paths come out empty when no desktop is
    // known, which makes no recorded shortcut match.
    const RemovalScope own{SuiteDesktopShortcut(run.target, run.services.resources, run.services.registry), product,
                           run.record_folder, !run.record_folder.empty() && run.record_folder != run.target,
                           SuiteShortcutIn(run.public_desktop, run.target, run.services.resources)};
    const UninstallReport report = RemoveInstallation(run.target, record, own, run.services.tree, run.services.registry,
                                                      [&](const std::string& text) { run.log.Line(text); });
    // Only a complete removal drops the uninstaller. An incomplete one leaves it, so the removal
    // can be run again.
    if (report.complete() && run.remove_uninstaller) run.remove_uninstaller();

    const std::string message =
        KeptMessage(run.services.resources.Text(installation::kProductNameResource), report);
    Tell(run, message, report.complete() ? Style::Information : Style::Warning);
    return Finish(run, report.complete() ? exit_code::kSuccess : exit_code::kInstallFailure, message);
}

}  // namespace holter::uninstall
