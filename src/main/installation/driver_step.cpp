// The driver step: the USB device driver's installer delivered into the target folder and run.
#include "main/installation/busy_phase.h"
#include "main/installation/installation_steps.h"
#include "main/installation/installation_texts.h"

namespace holter::installation {

StepOutcome DriverStep(RunContext& run) {
    const std::string source = run.distribution + "FTDIDriverInstall";
    const std::string dest = run.target + "FTDIDriverInstall";
    const std::string program = dest + "\\FTDIDriverInstall.exe";
    auto& operations = run.services.operations;
    // Only the installer just delivered from this distribution is run, never one an earlier installation
    // (or anybody else) left in the folder.
    bool delivered = false;
    if (run.services.files.FolderExists(source)) {
        if (run.services.files.FolderExists(dest)) {
            // Into an existing folder the shell would nest the copy one level deeper (and could stop on its
            // replace question), leaving the old installer to run: that folder gets the files one by one.
            (void)NoteNotCopied(run, operations.CopyFolderTree(source, dest));
            delivered = !WasNotCopied(run, program);
        } else {
            delivered = operations.ShellCopyFolder(source, dest);
        }
        delivered = delivered && run.services.files.FileExists(program);
    }
    run.window.Append(texts::kDriverStarted);
    run.window.RepaintLog();
    if (!delivered) {
        run.window.Append(texts::kDriverNotDone);
        return {StepResult::Failed, texts::kDriverNotDelivered + program};
    }

    platform::ProgramRun ran;
    {
        const CloseRefusal refusal(run.window);
        ran = operations.StartProgram(program, 0, true, [&] { run.window.Pump(); });
    }
    // Started in the installer's current folder, which is the distribution folder until the release step.
    run.observer.OnProgramEnded(
        {ChildProgram::DriverInstaller, program, run.distribution, ran.started, ran.exit_code, ran.failure});
    if (!ran.started) {
        run.window.Append(texts::kDriverNotDone);
        return {StepResult::Failed, ran.failure};
    }
    run.window.Append(texts::kDriverFinished);
    return StepResult::Done;
}

}  // namespace holter::installation
