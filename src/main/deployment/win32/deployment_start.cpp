/*
 * Decides, from the command line parsed at construction, whether this start ends before the wizard
 * appears. Settle checks in order: a line it cannot understand is refused, a help request is
 * shown, a second running copy is turned away, and /VERYSILENT runs with no window; otherwise it
 * returns nothing and the caller goes on to the wizard. Each early end returns the exit code that
 * ExitCodeFor gives for its outcome and for whether the run is silent.
 */
#include "main/deployment/win32/deployment_start.h"

#include <windows.h>

#include "main/deployment/install_log.h"
#include "main/deployment/unattended_run.h"
#include "main/deployment/win32/system_facts.h"
#include "main/deployment/win32/win32_log_file_writer.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/program_resources.h"
#include "platform/win32/utf16.h"

namespace holter::win32 {

using deployment::ExitCodeFor;
using deployment::Outcome;

DeploymentStart::DeploymentStart(std::wstring title)
    : title_(std::move(title)), line_(deployment::ParseCommandLine(command_line_arguments())) {}

void DeploymentStart::ShowBox(const std::string& text, unsigned icon) const {
    MessageBoxW(nullptr, widen(text).c_str(), title_.c_str(), MB_OK | icon);
}

// The command line is checked first, because options() may only be read once the line is
// understood.
std::optional<int> DeploymentStart::Settle() {
    const Win32ProgramResources resources;
    if (!line_.understood()) return RefuseCommandLine();
    if (options().help) {
        // Asked for, so shown even together with a silent switch.
        ShowBox(deployment::HelpText(deployment::DefaultInstallFolder(resources)), MB_ICONINFORMATION);
        return ExitCodeFor(Outcome::HelpShown, options().silent());
    }
    // The running-copy check comes after help, so help is shown even while another copy is
    // running.
    instance_.emplace();
    if (!instance_->first()) {
        // A silent second start says nothing, not even in the log, which may be the first run's.
        if (!options().silent()) ShowBox(kAlreadyRunningMessage, MB_ICONWARNING);
        return ExitCodeFor(Outcome::AlreadyRunning, options().silent());
    }
    if (options().mode == deployment::RunMode::VerySilent) return RunVerySilent();
    return std::nullopt;
}

int DeploymentStart::RefuseCommandLine() {
    const int code = ExitCodeFor(Outcome::BadCommandLine, options().silent());
    if (!options().silent()) {
        const Win32ProgramResources resources;
        ShowBox(line_.error + "\r\n\r\n" + deployment::HelpText(deployment::DefaultInstallFolder(resources)),
                MB_ICONERROR);
        return code;
    }
    // Silently the refusal goes to the log: the /LOG file when it was read, else the temporary folder.
    Win32LogFileWriter writer;
    // No installation folder is known here, so the log gets an empty target that does not exist
    // and falls back to the /LOG file or the temporary folder.
    deployment::InstallLog log(
        writer,
        [] {
            // The log's clock reads the local time straight from the system on every line it
            // writes.
            SYSTEMTIME now{};
            GetLocalTime(&now);
            return platform::LocalDateTime{now.wYear,   now.wMonth,  now.wDay,         now.wHour,
                                           now.wMinute, now.wSecond, now.wMilliseconds};
        },
        deployment::LogPlaces(options(), {}, false, temporary_folder()));
    log.Heading({installer_version(), windows_version(), command_line(), narrow(program_folder()), "",
                 options()});
    log.Line(line_.error);
    log.Outcome(Outcome::BadCommandLine, code);
    return code;
}

}  // namespace holter::win32
