// The backup and updater steps: the release folders in backup\ and the updater's files.
#include "main/installation/installation_steps.h"

namespace holter::installation {

StepOutcome BackupStep(RunContext& run) {
    // Folder names are compared without regard to case: "Backup\" is the same folder as "backup\".
    // A folder that cannot be made is not reported here: the copy into it fails and the release step names it.
    if (!run.services.files.FolderExists(run.target + "Backup\\"))
        (void)run.services.files.CreateFolder(run.target + "backup\\");
    run.services.operations.CopyFolderTree(run.distribution + "backup", run.target + "backup");
    return StepResult::Done;
}

StepOutcome UpdaterStep(RunContext& run) {
    run.services.operations.CopyFolderTree(run.distribution + "Updater", run.target);
    // The distribution keeps them read-only; the updater rewrites them in the clinic.
    run.services.operations.SetReadOnly(run.target + "ReleaseInfo", false);
    run.services.operations.SetReadOnly(run.target + "Updater.exe.cfg", false);
    return StepResult::Done;
}

}  // namespace holter::installation
