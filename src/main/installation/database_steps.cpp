// Steps of the database: its folder DTAfb\ and the database file NV3.FDB.
#include "main/installation/installation_plan.h"
#include "main/installation/installation_steps.h"
#include "main/installation/installation_texts.h"

namespace holter::installation {

StepOutcome DatabaseFolderStep(RunContext& run) {
    return CreateFolderOrStop(run, run.target + "DTAfb\\", texts::kDatabaseFolderCreated,
                              texts::kDatabaseFolderNotCreated);
}

StepOutcome DatabaseFileStep(RunContext& run) {
    const FileCopy copy =
        PlanCopies(InstallStep::DatabaseFile, run.distribution, run.target, run.choices.engine_variant).front();
    // A database in the target folder holds the clinic's patient records: never copied over.
    if (run.services.files.FileExists(copy.dest)) {
        run.window.Append(texts::CopyLine(copy.name) + texts::kDatabaseKept);
        run.observer.OnDatabaseSkipped({copy.dest});
        return StepResult::Done;
    }
    if (!LoggedCopy(run, copy.name, copy.source, copy.dest))
        return {StepResult::Stopped, texts::CopyLine(copy.name) + texts::kFailed};
    return StepResult::Done;
}

}  // namespace holter::installation
