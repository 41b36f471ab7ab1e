#include "install/win32/installer_runs.h"

#include <windows.h>

#include "main/program_run/install_log.h"
#include "main/deployment/unattended_run.h"
#include "main/program_run/win32/system_facts.h"
#include "main/program_run/win32/win32_log_file_writer.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/program_resources.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_process_environment.h"

namespace holter::win32 {

using program_run::ExitCodeFor;
using program_run::Outcome;

DeploymentStart::DeploymentStart(std::wstring title)
    : title_(std::move(title)), line_(program_run::ParseCommandLine(command_line_arguments())) {}

void DeploymentStart::ShowBox(const std::string& text, unsigned icon) const {
    MessageBoxW(nullptr, widen(text).c_str(), title_.c_str(), MB_OK | icon);
}

std::optional<int> DeploymentStart::Settle() {
    if (!line_.understood()) return RefuseCommandLine();
    if (options().help) {
        const Win32ProgramResources resources;
        // Asked for, so shown even together with a silent switch.
        ShowBox(program_run::HelpText(deployment::DefaultInstallFolder(resources)), MB_ICONINFORMATION);
        return ExitCodeFor(Outcome::HelpShown, options().silent());
    }
    instance_.emplace();
    if (!instance_->first()) {
        // A silent second start says nothing, not even in the log, which may be the first run's.
        if (!options().silent()) ShowBox(kAlreadyRunningMessage, MB_ICONWARNING);
        return ExitCodeFor(Outcome::AlreadyRunning, options().silent());
    }
    if (options().mode == program_run::RunMode::VerySilent) return RunVerySilent();
    return std::nullopt;
}

namespace {

// A run that ended before its installation began, in the log: the /LOG file when it was read, else the
// temporary folder (there is no target folder yet).
void LogEarlyEnd(const program_run::InstallOptions& options, const std::string& message, Outcome outcome, int code) {
    Win32LogFileWriter writer;
    const Win32ProcessEnvironment process;
    program_run::InstallLog log(
        writer, [&process] { return process.local_now(); },
        program_run::LogPlaces(options, {}, false, temporary_folder()));
    log.Heading({installer_version(), windows_version(), command_line(), narrow(program_folder()), "", options});
    log.Line(message);
    log.Outcome(outcome, code);
}

}  // namespace

int DeploymentStart::RefuseCommandLine() {
    const int code = ExitCodeFor(Outcome::BadCommandLine, options().silent());
    if (options().silent()) {
        LogEarlyEnd(options(), line_.error, Outcome::BadCommandLine, code);
    } else {
        const Win32ProgramResources resources;
        ShowBox(line_.error + "\r\n\r\n" + program_run::HelpText(deployment::DefaultInstallFolder(resources)),
                MB_ICONERROR);
    }
    return code;
}

int ReportStartFailure(const std::string& message, const std::wstring& title) {
    const program_run::CommandLine line = program_run::ParseCommandLine(command_line_arguments());
    if (!line.options.silent()) {
        MessageBoxW(nullptr, widen(message).c_str(), title.c_str(), MB_OK | MB_ICONERROR);
        return 1;
    }
    const int code = ExitCodeFor(Outcome::Failed, true);
    LogEarlyEnd(line.options, "Сообщение об ошибке: " + message, Outcome::Failed, code);
    return code;
}

}  // namespace holter::win32
