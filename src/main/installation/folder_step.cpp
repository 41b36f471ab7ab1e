// The folders a run cannot go on without: the target folder and the database folder.
#include "main/installation/installation_steps.h"

namespace holter::installation {

StepOutcome CreateFolderOrStop(RunContext& run, const std::string& folder, const char* created,
                               const char* not_created) {
    if (run.services.files.folder_exists(folder)) return StepResult::Done;
    if (!run.services.files.create_folder(folder)) {
        run.ReportStop(not_created);
        return {StepResult::Stopped, not_created};
    }
    run.window.append(created);
    run.window.Pump();
    return StepResult::Done;
}

}  // namespace holter::installation
