// The driver step: the USB device driver's installer delivered into the target folder and run.
#include "main/installation/busy_phase.h"
#include "main/installation/installation_steps.h"
#include "main/installation/installation_texts.h"

namespace holter::installation {

StepOutcome DriverStep(RunContext& run) {
    const std::string source = run.distribution + "FTDIDriverInstall";
    const std::string dest = run.target + "FTDIDriverInstall";
    auto& operations = run.services.operations;
    if (run.services.files.FolderExists(source)) {
        // Into an existing folder the shell would nest the copy one level deeper (and could stop on its
        // replace question), leaving the old installer to run: that folder gets the files one by one.
        if (run.services.files.FolderExists(dest))
            operations.CopyFolderTree(source, dest);
        else
            // The installer is run whether or not the shell reports success, as it always has been.
            (void)operations.ShellCopyFolder(source, dest);
    }
    run.window.Append(texts::kDriverStarted);
    run.window.RepaintLog();

    const std::string program = dest + "\\FTDIDriverInstall.exe";
    platform::ProgramRun ran;
    {
        const CloseRefusal refusal(run.window);
        ran = operations.StartProgram(program, 0, true, [&] { run.window.Pump(); });
    }
    // Started in the installer's current folder, which is the distribution folder until the release step.
    run.observer.OnProgramEnded(
        {ChildProgram::DriverInstaller, program, run.distribution, ran.started, ran.exit_code, ran.failure});
    run.window.Append(texts::kDriverFinished);
    return StepResult::Done;
}

}  // namespace holter::installation
