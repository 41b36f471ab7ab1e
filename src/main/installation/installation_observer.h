#pragma once
// What an installation run tells whoever watches it, beyond the progress log that the window shows.
// Each event is one struct of facts; the observer gets them in order and answers nothing back (the run's
// questions go through InstallationWindow). The window needs none of them; an installation log writes
// them down (exit codes of the child programs, a skipped database, the full text of every error report,
// the outcome); tests record them. Every handler does nothing by default.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace holter::installation {

// The steps of one run, in their order, grouped as the sequence performs them.
enum class InstallStep {
    Checks,         // the distribution's files, the room on the target's volume, files held open
    TargetFolder,   // create the target folder when it is missing
    Options,        // FilterType and HardwareType in Settings\holter.ini
    SettingsFiles,  // "Создание настроечных файлов....": the empty reference stores
    DatabaseFolder, // the database folder DTAfb
    DatabaseFile,   // NV3.FDB
    EngineFiles,    // the engine variant's files into the target folder
    LanguageFiles,  // the engine language files into intl
    EngineFunctions,// the engine function files into udf
    SuiteLibraries, // the suite four function libraries into udf
    LastNumber,     // Settings\lastnum.dta when absent
    SecondBrand,    // btooth.ini (second brand only)
    Fonts,
    Driver,         // copy and run the USB driver installer (when chosen)
    Backup,         // backup\ and the distribution's release folders
    Updater,        // the updater's files, ReleaseInfo and Updater.exe.cfg made writable
    Release,        // the newest release's Install.cmd and the release level
    Shortcut,       // the desktop shortcut
    Closing,        // exit button enabled; font-size page or closing question
};

// The step's name for logs ("DatabaseFile", ...).
const char* StepName(InstallStep step);

struct StepBegins {
    InstallStep step;
};

enum class StepResult {
    Done,     // the step did its work (including work it skips by rule, such as an existing file)
    Failed,   // a failure that the sequence notes and goes on after (a suite library copy, fonts)
    Stopped,  // a failure that stops the run here
    Raised,   // an error was raised; the run ends with the error report
};

struct StepEnded {
    InstallStep step;
    StepResult result = StepResult::Done;
    // Failed: what failed; Stopped: the stop's message (the error box's text or the failed copy's line);
    // Raised: the error's text.
    std::string error;
};

enum class ChildProgram { DriverInstaller, ReleaseScript };

// A child program that the run started and waited for.
struct ProgramEnded {
    ChildProgram program;
    std::string path;
    std::string working_folder;
    bool started = true;              // false: it could not be started
    std::uint32_t exit_code = 0;      // meaningful when started
    std::string failure;              // when not started: why, with the system's text and code
};

// The clinic's database file already existed in the target folder and was kept as it was.
struct DatabaseSkipped {
    std::string path;
};

// The checks before the first change passed.
struct ChecksPassed {
    int files_checked = 0;
    std::uint64_t bytes_needed = 0;
    std::optional<std::uint64_t> bytes_free;
    int milliseconds = 0;  // how long the checks took
};

// A run that stopped before its point of no return was undone.
struct ChangesUndone {
    int restored = 0;
    int removed = 0;
    std::vector<std::string> failures;  // what could not be undone, and where an old copy was left
};

// The run passed its point of no return; old copies that could not be removed stay beside their files.
struct ChangesKept {
    std::vector<std::string> old_copies_left;
};

// The full text of an error box or error report that the user was shown (or, silently, would have been).
struct ErrorReported {
    std::string text;
};

enum class OutcomeKind {
    Completed,  // every step done
    Stopped,    // stopped at a step by the sequence's own rule (a folder not made, a copy that failed)
    Error,      // an error was raised and reported
};

struct InstallationOutcome {
    OutcomeKind kind = OutcomeKind::Completed;
    std::optional<InstallStep> step;  // the step where a stopped or failed run ended
    std::string message;              // what the user was told (empty for Completed)
};

class InstallationObserver {
public:
    virtual ~InstallationObserver() = default;
    virtual void OnStepBegins(const StepBegins&) {}
    virtual void OnStepEnded(const StepEnded&) {}
    virtual void OnProgramEnded(const ProgramEnded&) {}
    virtual void OnDatabaseSkipped(const DatabaseSkipped&) {}
    virtual void OnErrorReported(const ErrorReported&) {}
    virtual void OnChecksPassed(const ChecksPassed&) {}
    virtual void OnChangesUndone(const ChangesUndone&) {}
    virtual void OnChangesKept(const ChangesKept&) {}
    // The last event of a run, after the closing step has asked its question (or shown its page).
    virtual void OnInstallationEnded(const InstallationOutcome&) {}
};

}  // namespace holter::installation
