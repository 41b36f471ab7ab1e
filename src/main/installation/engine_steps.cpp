// Steps of the database engine: its files in the target folder, its language files in intl\, its
// function files and the suite's function libraries in udf\.
#include "main/installation/installation_plan.h"
#include "main/installation/installation_steps.h"
#include "main/installation/installation_texts.h"

namespace holter::installation {
namespace {

// Copies the group's files in order; the first failed copy stops the group and the run.
StepOutcome CopyAllOrStop(RunContext& run, InstallStep group) {
    for (const FileCopy& copy : PlanCopies(group, run.distribution, run.target, run.choices.engine_variant))
        if (!LoggedCopy(run, copy.name, copy.source, copy.dest))
            return {StepResult::Stopped, texts::CopyLine(copy.name) + texts::kFailed};
    return StepResult::Done;
}

// Creates target + subfolder when missing; the outcome is not examined (the copies into it then fail).
void MakeSubfolder(RunContext& run, const std::string& subfolder) {
    const std::string folder = run.target + subfolder;
    if (!run.services.files.FolderExists(folder)) (void)run.services.files.CreateFolder(folder);
}

}  // namespace

StepOutcome EngineFilesStep(RunContext& run) { return CopyAllOrStop(run, InstallStep::EngineFiles); }

StepOutcome LanguageFilesStep(RunContext& run) {
    MakeSubfolder(run, "intl\\");
    return CopyAllOrStop(run, InstallStep::LanguageFiles);
}

StepOutcome EngineFunctionsStep(RunContext& run) {
    MakeSubfolder(run, "udf\\");
    return CopyAllOrStop(run, InstallStep::EngineFunctions);
}

StepOutcome SuiteLibrariesStep(RunContext& run) {
    std::string failed;
    for (const FileCopy& copy :
         PlanCopies(InstallStep::SuiteLibraries, run.distribution, run.target, run.choices.engine_variant)) {
        if (LoggedCopy(run, copy.name, copy.source, copy.dest)) continue;
        failed += (failed.empty() ? "" : ", ") + copy.name;
    }
    if (failed.empty()) return StepResult::Done;
    return {StepResult::Failed, "Не скопированы: " + failed};
}

}  // namespace holter::installation
