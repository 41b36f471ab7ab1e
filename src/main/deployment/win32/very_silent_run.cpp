// The installations that the command line starts: /VERYSILENT over the system's services with a window
// that shows nothing, /SILENT in the wizard window, and the log of the runs that the wizard's user starts.
#include "main/deployment/headless_window.h"
#include "main/deployment/win32/deployment_start.h"
#include "main/deployment/win32/system_facts.h"
#include "main/win32/main_form.h"
#include "main/win32/win32_file_operations.h"
#include "platform/win32/msxml_document.h"
#include "platform/win32/program_resources.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_display.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_font_system.h"
#include "platform/win32/win32_process_environment.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_shell_link.h"
#include "platform/win32/win32_system_setup.h"

namespace holter::win32 {

deployment::LogSetup DeploymentStart::log_setup() {
    return {log_writer_, temporary_folder(), {installer_version(), windows_version(), command_line(), {}, {}, {}}};
}

int DeploymentStart::RunVerySilent() {
    Win32FileSystem files;
    Win32FileOperations operations;
    Win32FontSystem fonts;
    Win32Registry registry;
    Win32ShellLinks links;
    MsxmlDocument xml;
    const Win32ProgramResources resources;
    const Win32Display display;
    Win32ProcessEnvironment process;
    Win32SystemSetup setup;
    deployment::HeadlessWindow window;

    deployment::UnattendedRun run{
        options(),
        {files, operations, fonts, registry, links, xml, resources, display, process, setup},
        window,
        log_setup(),
        main::IsSecondBrand(widen(resources.text(1))),
    };
    return ExitCode(deployment::RunUnattended(run));
}

std::optional<int> DeploymentStart::RunWithWizard(main::TFMain& window) {
    if (options().mode == deployment::RunMode::Silent) {
        const Win32ProgramResources resources;
        deployment::UnattendedRun run{
            options(), window.installation_services(), window.installation_window(), log_setup(),
            main::IsSecondBrand(widen(resources.text(1))),
        };
        return ExitCode(deployment::RunUnattended(run));
    }
    window.SetInstallationRunner([this, &window](const installation::InstallationChoices& choices) {
        deployment::RunWizardWithLog(choices, window.installation_services(), window.installation_window(),
                                     options(), log_setup());
    });
    return std::nullopt;
}

}  // namespace holter::win32
