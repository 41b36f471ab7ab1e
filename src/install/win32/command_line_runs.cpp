// The installations that the command line starts: /VERYSILENT over the system's services with a window
// that shows nothing, /SILENT in the wizard window, and the log of the runs that the wizard's user starts.
#include "main/deployment/headless_window.h"
#include "install/win32/installer_runs.h"
#include "main/program_run/win32/system_facts.h"
#include "install/win32/install_recording.h"
#include "main/wizard/win32/main_form.h"
#include "install/win32/windows_services.h"
#include "platform/win32/program_resources.h"
#include "platform/win32/utf16.h"

namespace holter::win32 {

deployment::LogSetup DeploymentStart::log_setup() {
    return {log_writer_, temporary_folder(), {installer_version(), windows_version(), command_line(), {}, {}, {}},
            [](installation::InstallationObserver& log, const std::string& target) {
                return WatchForUninstall(log, [target] { return target; });
            }};
}

int DeploymentStart::RunUnattended(const installation::InstallationServices& services,
                                   installation::InstallationWindow& window) {
    const Win32ProgramResources resources;
    deployment::UnattendedRun run{
        options(), services, window, log_setup(), main::IsSecondBrand(widen(resources.text(1))),
    };
    return ExitCode(deployment::RunUnattended(run));
}

int DeploymentStart::RunVerySilent() {
    Win32InstallationServices system;
    deployment::HeadlessWindow window;
    return RunUnattended(system.services(), window);
}

std::optional<int> DeploymentStart::RunWithWizard(main::TFMain& window) {
    if (options().mode == program_run::RunMode::Silent)
        return RunUnattended(window.installation_services(), window.installation_window());
    // /DIR and /NODRIVER fill in the pages; the user still sees them and may change them.
    window.PresetChoices(options().folder, options().install_driver);
    window.SetInstallationRunner([this, &window](const installation::InstallationChoices& choices) {
        deployment::RunWizardWithLog(choices, window.installation_services(), window.installation_window(),
                                     options(), log_setup());
    });
    return std::nullopt;
}

}  // namespace holter::win32
