// The folders a run cannot go on without: the target folder and the database folder.
#include "main/installation/installation_steps.h"

namespace holter::installation {

StepOutcome CreateFolderOrStop(RunContext& run, const std::string& folder, const char* created,
                               const char* not_created) {
    if (run.services.files.FolderExists(folder)) return StepResult::Done;
    if (!run.services.files.CreateFolder(folder)) {
        run.ReportStop(not_created);
        return {StepResult::Stopped, not_created};
    }
    run.window.Append(created);
    run.window.Pump();
    return StepResult::Done;
}

}  // namespace holter::installation
