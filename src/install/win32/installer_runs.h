#pragma once
// The command line's part of start-up, settled before any window exists: /? and /HELP answered, a
// command line that is not understood refused, a second copy of the installer refused, and a
// /VERYSILENT installation run without any window. Lives for the whole run: it holds the mutex that
// keeps a second copy out.
#include <optional>
#include <string>

#include "main/program_run/command_line.h"
#include "main/program_run/exit_codes.h"
#include "main/deployment/unattended_run.h"
#include "main/program_run/win32/single_instance.h"
#include "main/program_run/win32/win32_log_file_writer.h"

namespace holter::main {
class TFMain;
}

namespace holter::win32 {

class DeploymentStart {
public:
    // `title`: the caption of the message boxes it shows (the application's title).
    explicit DeploymentStart(std::wstring title);

    // The exit code when this start ends here, after the help, the refusal of a command line, the
    // refusal of a second copy or a whole /VERYSILENT installation; nothing when the wizard is to run.
    std::optional<int> Settle();

    // Once the wizard window is shown: a /SILENT installation runs in it and its exit code comes back;
    // otherwise the window's runs are set to be written to the installation log, and nothing comes back.
    std::optional<int> RunWithWizard(main::TFMain& window);

    const program_run::InstallOptions& options() const { return line_.options; }

    // The exit code of a run with the wizard window that ended with `outcome`.
    int ExitCode(program_run::Outcome outcome) const { return program_run::ExitCodeFor(outcome, options().silent()); }

private:
    int RefuseCommandLine();
    int RunVerySilent();
    // A /SILENT or /VERYSILENT installation over `services`, shown in `window`; its exit code.
    int RunUnattended(const installation::InstallationServices& services, installation::InstallationWindow& window);
    // Where the log goes and what its heading says of the program and the system.
    deployment::LogSetup log_setup();
    void ShowBox(const std::string& text, unsigned icon) const;

    std::wstring title_;
    program_run::CommandLine line_;
    std::optional<SingleInstance> instance_;
    Win32LogFileWriter log_writer_;
};

// An error that ended start-up before the installation began: a silent run writes it to the log (the
// /LOG file, else the temporary folder) and ends with 1603; a run with the wizard shows it in the standard
// error box and ends with 1. Returns the exit code.
int ReportStartFailure(const std::string& message, const std::wstring& title);

inline constexpr char kAlreadyRunningMessage[] = "Программа установки уже запущена.";

}  // namespace holter::win32
