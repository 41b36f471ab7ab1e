#include "install/win32/installer_runs.h"

#include <windows.h>

#include <memory>

#include "main/deployment/headless_window.h"
#include "main/installation/install_folder.h"
#include "main/installation/string_resources.h"
#include "main/program_run/install_log.h"
#include "main/program_run/win32/system_facts.h"
#include "main/program_run/win32/whole_paths.h"
#include "main/program_run/win32/win32_log_file_writer.h"
#include "main/uninstall/install_recorder.h"
#include "main/wizard/win32/installation_thread.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_process_environment.h"

namespace holter::win32 {

using program_run::ExitCodeFor;
using program_run::Outcome;

namespace {

// A run that ended before its installation began, in the log: the /LOG file when it was read, else the
// temporary folder (there is no target folder yet).
void LogEarlyEnd(program_run::LogFileWriter& writer, const platform::ProcessEnvironment& process,
                 const program_run::InstallOptions& options, const std::string& message, Outcome outcome, int code) {
    program_run::InstallLog log(writer, [&process] { return process.LocalNow(); },
                                program_run::LogPlaces(options, {}, false, temporary_folder()));
    log.Heading({installer_version(), windows_version(), command_line(), process.ProgramFolder(), "", options});
    log.Line(message);
    log.Outcome(outcome, code);
}

}  // namespace

InstallerRuns::InstallerRuns(std::wstring title, WindowsServices& services)
    : title_(std::move(title)), services_(services), line_(program_run::ParseCommandLine(command_line_arguments())) {
    MakePathsWhole(line_.options, program_folder());
    // A run as the system account (a package's custom action, a deployment service) is an installation for
    // every user: its own desktop is seen by nobody.
    if (RunsAsSystemAccount()) line_.options.all_users = true;
    if (line_.options.all_users) shortcut_folder_ = PublicDesktopFolder();
}

void InstallerRuns::ShowBox(const std::string& text, unsigned icon) const {
    MessageBoxW(nullptr, widen(text).c_str(), title_.c_str(), MB_OK | icon);
}

std::optional<int> InstallerRuns::Settle() {
    if (!line_.understood()) return RefuseCommandLine();
    if (options().help) {
        // Asked for, so shown even together with a silent switch.
        ShowBox(program_run::HelpText(installation::DefaultInstallFolder(services_.resources)), MB_ICONINFORMATION);
        return ExitCodeFor(Outcome::HelpShown, options().silent());
    }
    instance_.emplace();
    if (!instance_->first()) {
        // A silent second start says nothing, not even in the log, which may be the first run's.
        if (!options().silent()) ShowBox(kAlreadyRunningMessage, MB_ICONWARNING);
        return ExitCodeFor(Outcome::AlreadyRunning, options().silent());
    }
    if (options().mode == program_run::RunMode::VerySilent) {
        deployment::HeadlessWindow window;
        return RunUnattended(window, services_.xml);
    }
    return std::nullopt;
}

int InstallerRuns::RefuseCommandLine() {
    const int code = ExitCodeFor(Outcome::BadCommandLine, options().silent());
    if (options().silent()) {
        LogEarlyEnd(services_.log_writer, services_.process, options(), line_.error, Outcome::BadCommandLine, code);
    } else {
        ShowBox(line_.error + "\r\n\r\n" + program_run::HelpText(installation::DefaultInstallFolder(services_.resources)),
                MB_ICONERROR);
    }
    return code;
}

deployment::LogSetup InstallerRuns::log_setup(platform::XmlDocument& xml) {
    return {services_.log_writer, temporary_folder(),
            {installer_version(), windows_version(), command_line(), {}, {}, {}},
            [this, &xml](installation::InstallationObserver& log,
                   const std::string& target) -> std::unique_ptr<installation::InstallationObserver> {
                uninstall::RecorderServices recorder = services_.recorder(xml);
                recorder.shortcut_folder = shortcut_folder_;
                return std::make_unique<uninstall::InstallRecorder>(
                    log, recorder, [target] { return target; }, narrow(program_path()));
            }};
}

int InstallerRuns::RunUnattended(installation::InstallationWindow& window, platform::XmlDocument& xml) {
    deployment::UnattendedRun run{
        options(), services_.installation(xml), window, log_setup(xml),
        main::IsSecondBrand(widen(services_.resources.Text(installation::kProductNameResource))),
        shortcut_folder_,
    };
    return ExitCodeFor(deployment::RunUnattended(run), options().silent());
}

void InstallerRuns::RunFromWizard(const installation::InstallationChoices& choices) {
    main::WindowOnItsThread window(wizard_->installation_window());
    main::RunOnOwnThread([&] {
        MsxmlDocument xml;  // the run thread's own COM objects, released before its apartment ends
        // The window shows every message itself: its outcome only goes to the log.
        installation::InstallationChoices chosen = choices;
        chosen.shortcut_folder = shortcut_folder_;
        (void)deployment::RunWizardWithLog(chosen, services_.installation(xml), window, options(), log_setup(xml));
    });
}

main::TFMain& InstallerRuns::CreateWizard() {
    wizard_.emplace(main::WizardServices{services_.files, services_.resources, services_.images,
                                         services_.process.ProgramFolder()},
                    main::WizardActions{[this](const installation::InstallationChoices& choices) { RunFromWizard(choices); },
                                        [this] { font_size_->ChangeFontSize(); }});
    font_size_.emplace(services_.installation(), wizard_->installation_window(), no_observer_);
    return *wizard_;
}

std::optional<int> InstallerRuns::RunWithWizard() {
    if (options().mode == program_run::RunMode::Silent) {
        int exit_code = 0;
        main::WindowOnItsThread window(wizard_->installation_window());
        main::RunOnOwnThread([&] {
            MsxmlDocument xml;  // the run thread's own COM objects, released before its apartment ends
            exit_code = RunUnattended(window, xml);
        });
        return exit_code;
    }
    // /DIR and /NODRIVER fill in the pages; the user still sees them and may change them.
    wizard_->PresetChoices(options().folder, options().install_driver);
    return std::nullopt;
}

int ReportStartFailure(const std::string& message, const std::wstring& title) {
    const program_run::CommandLine line = program_run::ParseCommandLine(command_line_arguments());
    if (!line.options.silent()) {
        MessageBoxW(nullptr, widen(message).c_str(), title.c_str(), MB_OK | MB_ICONERROR);
        return 1;
    }
    const int code = ExitCodeFor(Outcome::Failed, true);
    Win32LogFileWriter writer;
    const Win32ProcessEnvironment process;
    LogEarlyEnd(writer, process, line.options, "Сообщение об ошибке: " + message, Outcome::Failed, code);
    return code;
}

}  // namespace holter::win32
