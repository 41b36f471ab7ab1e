#pragma once
// An installation without anybody at the window: /SILENT (the wizard window shows the progress page) and
// /VERYSILENT (no window). The folder from /DIR is checked and prepared by the folder page's own rules,
// the run is the wizard's own installation, and every message goes to the installation log instead of a
// message box; the outcome comes back for the exit code.
#include <functional>
#include <memory>
#include <string>

#include "main/deployment/command_line.h"
#include "main/deployment/exit_codes.h"
#include "main/deployment/install_log.h"
#include "main/deployment/log_file_writer.h"
#include "main/installation/installation.h"

namespace holter::deployment {

struct UnattendedRun {
    InstallOptions options;
    installation::InstallationServices services;
    // The window that shows the run: the wizard window (/SILENT) or one that shows nothing (/VERYSILENT).
    installation::InstallationWindow& window;
    LogFileWriter& log_writer;
    std::string temporary_folder;  // with a trailing "\"; the log's last resort
    bool second_brand = false;
    // Installer version, Windows version and command line; the folders and options are filled in here.
    LogHeading heading;
    // Puts an observer in front of the run's log for the installation folder (the uninstaller's install
    // recorder); none when empty.
    std::function<std::unique_ptr<installation::InstallationObserver>(installation::InstallationObserver& log,
                                                                      const std::string& target)>
        watch;
};

// The folder page's default folder: "C:\" followed by string resource 0.
std::string DefaultInstallFolder(const platform::ProgramResources& resources);

Outcome RunUnattended(UnattendedRun& run);

}  // namespace holter::deployment
