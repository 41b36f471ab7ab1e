// The executor: runs the planned steps in order, phase by phase, reports each to the observer, and
// turns a stop or a raised error into the run's outcome.
#include "main/installation/installation.h"

#include <optional>
#include <stdexcept>

#include "platform/folder_paths.h"
#include "main/installation/busy_phase.h"
#include "main/installation/change_journal.h"
#include "main/installation/journalled_files.h"
#include "main/installation/installation_plan.h"
#include "main/installation/installation_steps.h"
#include "main/installation/installation_texts.h"
#include "main/installation/install_folder.h"

namespace holter::installation {
namespace {

StepOutcome Perform(InstallStep step, RunContext& run) {
    switch (step) {
        case InstallStep::Checks: return ChecksStep(run);
        case InstallStep::TargetFolder: return TargetFolderStep(run);
        case InstallStep::Options: return OptionsStep(run);
        case InstallStep::SettingsFiles: return SettingsFilesStep(run);
        case InstallStep::DatabaseFolder: return DatabaseFolderStep(run);
        case InstallStep::DatabaseFile: return DatabaseFileStep(run);
        case InstallStep::EngineFiles: return EngineFilesStep(run);
        case InstallStep::LanguageFiles: return LanguageFilesStep(run);
        case InstallStep::EngineFunctions: return EngineFunctionsStep(run);
        case InstallStep::SuiteLibraries: return SuiteLibrariesStep(run);
        case InstallStep::LastNumber: return LastNumberStep(run);
        case InstallStep::SecondBrand: return SecondBrandStep(run);
        case InstallStep::Fonts: return FontsStep(run);
        case InstallStep::Driver: return DriverStep(run);
        case InstallStep::Backup: return BackupStep(run);
        case InstallStep::Updater: return UpdaterStep(run);
        case InstallStep::Release: return ReleaseStep(run);
        case InstallStep::Shortcut: return ShortcutStep(run);
        case InstallStep::Closing: return ClosingStep(run);
    }
    throw std::logic_error("Unknown installation step");
}

// Clears a flag on every way out.
class Running {
public:
    explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
    ~Running() { flag_ = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    bool& flag_;
};

// Runs one phase's steps; returns the outcome of a stop, nothing when every step went on. `current`
// names the step under way, so that an error raised by it can be placed.
std::optional<InstallationOutcome> RunPhase(const PlannedPhase& phase, RunContext& run,
                                            std::optional<InstallStep>& current) {
    std::optional<BusyPhase> busy;
    if (phase.busy) {
        busy.emplace(run.window);
        run.window.Pump();
    }
    for (InstallStep step : phase.steps) {
        current = step;
        run.observer.OnStepBegins({step});
        const StepOutcome outcome = Perform(step, run);
        run.observer.OnStepEnded({step, outcome.result, outcome.error});
        if (outcome.result == StepResult::Stopped) {
            return InstallationOutcome{OutcomeKind::Stopped, step, outcome.error};
        }
    }
    return std::nullopt;
}

// Undoes what the journal holds and says so in the progress log and to the observer.
void UndoChanges(ChangeJournal& journal, RunContext& run, platform::FileOperations& operations) {
    const UndoReport report = journal.Undo(operations);
    if (report.restored == 0 && report.removed == 0 && report.failures.empty()) return;
    run.window.Append(texts::UndoneLine(report.restored, report.removed));
    for (const std::string& failure : report.failures) run.window.Append(failure);
    run.observer.OnChangesUndone({report.restored, report.removed, report.failures});
}

}  // namespace

InstallationOutcome Installation::Run(const InstallationChoices& choices) {
    if (running_) return {OutcomeKind::Stopped, std::nullopt, {}};
    const Running running(running_);

    // Steps 1 to 3: the folders of the run, the progress page.
    std::string target = installation::TrimControl(choices.target_text);
    window_.ShowProgressPage();
    window_.Pump();

    // Until the run passes its point of no return, every change on disk goes through the journal.
    ChangeJournal journal(services_.files);
    for (const std::string& folder : choices.prepared_folders) journal.FolderCreated(folder);
    JournalledFileSystem files(services_.files, journal);
    JournalledFileOperations operations(services_.operations, services_.files, journal);
    InstallationServices journalled{files,           operations,         services_.checks,  services_.fonts,
                                          services_.registry, services_.links, services_.xml,     services_.resources,
                                          services_.display,  services_.process, services_.setup};
    RunContext run{journalled, window_, *observer_, choices, std::move(target), services_.process.ProgramFolder()};

    InstallationOutcome outcome;
    std::optional<InstallStep> current;
    try {
        for (const PlannedPhase& phase : PlanInstallation(choices)) {
            if (!phase.undoable && journal.open()) {
                std::vector<std::string> left = journal.Keep(services_.operations);
                observer_->OnChangesKept({std::move(left)});
            }
            if (auto stopped = RunPhase(phase, run, current)) {
                outcome = std::move(*stopped);
                break;
            }
        }
    } catch (const std::exception& error) {
        // The busy phase has ended during the unwinding, before the report.
        if (current) observer_->OnStepEnded({*current, StepResult::Raised, error.what()});
        window_.ShowError(error.what());
        observer_->OnErrorReported({error.what()});
        outcome = {OutcomeKind::Error, current, error.what()};
    }
    if (outcome.kind != OutcomeKind::Completed) {
        if (journal.open())
            UndoChanges(journal, run, services_.operations);
        else
            window_.Append(texts::kKeptAfterStop);
    }
    observer_->OnInstallationEnded(outcome);
    return outcome;
}

void Installation::ChangeFontSize() {
    // Neither outcome is the user's concern: the question follows whatever the system did.
    (void)services_.setup.SetupChangeFontSize(texts::kRequestedFontSize);
    if (!window_.ConfirmWarning(texts::kRestartQuestion)) return;
    services_.setup.RestartWindows();
    window_.RequestClose();
}

}  // namespace holter::installation
