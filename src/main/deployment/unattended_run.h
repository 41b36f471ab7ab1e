#pragma once
// Installations started from the command line and the installation log of every run.
//  - Unattended: /SILENT (the wizard window shows the progress page) and /VERYSILENT (no window). The
//    folder from /DIR is checked and prepared by the folder page's own rules, the run is the wizard's own
//    installation, every message goes to the log instead of a message box, and the outcome comes back
//    for the exit code.
//  - With the wizard: "Начать установку" runs as always, and the run is written to the log as well.
#include <functional>
#include <memory>
#include <string>

#include "main/program_run/command_line.h"
#include "main/program_run/exit_codes.h"
#include "main/program_run/install_log.h"
#include "main/program_run/log_file_writer.h"
#include "main/installation/installation.h"

namespace holter::deployment {

// What the log of a run needs besides the run itself.
struct LogSetup {
    program_run::LogFileWriter& writer;
    std::string temporary_folder;  // with a trailing "\"; the log's last resort
    // Installer version, Windows version and command line; the folders and options are filled in per run.
    program_run::LogHeading heading;
    // Puts an observer in front of the run's log for the installation folder (the uninstaller's install
    // recorder); none when empty.
    std::function<std::unique_ptr<installation::InstallationObserver>(installation::InstallationObserver& log,
                                                                      const std::string& target)>
        watch;
};

struct UnattendedRun {
    program_run::InstallOptions options;
    installation::InstallationServices services;
    // The window that shows the run: the wizard window (/SILENT) or one that shows nothing (/VERYSILENT).
    installation::InstallationWindow& window;
    LogSetup log;
    bool second_brand = false;
    // The folder the desktop shortcut goes into (InstallationChoices::shortcut_folder); empty for this user's.
    std::string shortcut_folder = {};
};

[[nodiscard]] program_run::Outcome RunUnattended(UnattendedRun& run);

// "Начать установку" of the wizard with the log written beside the window.
[[nodiscard]] installation::InstallationOutcome RunWizardWithLog(const installation::InstallationChoices& choices,
                                                   const installation::InstallationServices& services,
                                                   installation::InstallationWindow& window,
                                                   const program_run::InstallOptions& options, const LogSetup& log);

}  // namespace holter::deployment
