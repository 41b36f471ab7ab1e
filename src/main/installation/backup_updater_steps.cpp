// The backup and updater steps: the release folders in backup\ and the updater's files.
#include <algorithm>

#include "main/installation/installation_steps.h"

namespace holter::installation {

StepOutcome NoteNotCopied(RunContext& run, std::vector<platform::NotCopied> not_copied) {
    if (not_copied.empty()) return StepResult::Done;
    for (const platform::NotCopied& file : not_copied) run.window.Append(file.message);
    const std::string error = "не скопировано файлов: " + std::to_string(not_copied.size());
    run.not_copied.insert(run.not_copied.end(), not_copied.begin(), not_copied.end());
    return {StepResult::Failed, error};
}

bool WasNotCopied(const RunContext& run, const std::string& path) {
    return std::any_of(run.not_copied.begin(), run.not_copied.end(),
                       [&](const platform::NotCopied& file) { return file.path == path; });
}

StepOutcome BackupStep(RunContext& run) {
    // Folder names are compared without regard to case: "Backup\" is the same folder as "backup\".
    // A folder that cannot be made is not reported here: the copy into it fails and the release step names it.
    if (!run.services.files.FolderExists(run.target + "Backup\\"))
        (void)run.services.files.CreateFolder(run.target + "backup\\");
    return NoteNotCopied(run, run.services.operations.CopyFolderTree(run.distribution + "backup", run.target + "backup"));
}

StepOutcome UpdaterStep(RunContext& run) {
    StepOutcome outcome =
        NoteNotCopied(run, run.services.operations.CopyFolderTree(run.distribution + "Updater", run.target));
    // The distribution keeps them read-only; the updater rewrites them in the clinic.
    run.services.operations.SetReadOnly(run.target + "ReleaseInfo", false);
    run.services.operations.SetReadOnly(run.target + "Updater.exe.cfg", false);
    return outcome;
}

}  // namespace holter::installation
