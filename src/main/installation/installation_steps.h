#pragma once
// The steps of an installation run, one function per step, grouped by what they lay down. Each returns
// how it ended (StepOutcome) or raises an error that ends the run; the executor (installation.cpp) runs
// them in the plan's order (installation_plan.h) and reports each to the observer.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "main/installation/run_context.h"
#include "platform/process_environment.h"

namespace holter::installation {

// How a step ended; `error` as StepEnded carries it (installation_observer.h).
struct StepOutcome {
    StepOutcome(StepResult result = StepResult::Done, std::string error = {})  // NOLINT: a plain result converts
        : result(result), error(std::move(error)) {}
    StepResult result;
    std::string error;
};

// A folder the run cannot go on without, created one level when missing: `created` in the log, then a
// pump. A folder that cannot be created is reported as `not_created` (error box, log, observer) and
// stops the run. (folder_step.cpp)
[[nodiscard]] StepOutcome CreateFolderOrStop(RunContext& run, const std::string& folder, const char* created,
                               const char* not_created);

// ---- Checks before the first change (checks_step.cpp)
// The distribution's files, the room on the target's volume and the files held open (pre_install_checks.h).
// A missing or unreadable file or too little room: the error box and the log name it, and the run stops.
// Files held open: the user is asked to close their programs and retry, or cancels, which stops the run.
StepOutcome ChecksStep(RunContext& run);

// ---- Target folder and settings files (settings_steps.cpp)
// The target folder, created one level when missing ("Каталог создан..."); a folder that cannot be
// created is reported in the error box and the log, and stops the run before the busy phase.
StepOutcome TargetFolderStep(RunContext& run);
// Settings\holter.ini: options FilterType = 0 and HardwareType = 1, every other byte kept. A file that
// cannot be saved raises, which ends the run before the busy phase.
StepOutcome OptionsStep(RunContext& run);
// "Создание настроечных файлов....": the two empty reference stores when absent, then "Завершено".
StepOutcome SettingsFilesStep(RunContext& run);
// Settings\lastnum.dta when absent: written whole into a new file that then takes the name, so the
// suite never finds a short record. An existing file is never touched; errors are noted, not raised.
StepOutcome LastNumberStep(RunContext& run);
// btooth.ini in the target folder: section Common, Disk = "I" (second brand only).
StepOutcome SecondBrandStep(RunContext& run);

// The 14-byte last-number record: 16-bit 0, 32-bit 0, then `now` as a little-endian double of days since
// 30 December 1899 with the time of day as the fraction.
std::string LastNumberRecord(const platform::LocalDateTime& now);

// ---- Database (database_steps.cpp)
// DTAfb\ created when missing ("Каталог <DTAfb> создан..."); when it cannot be, error box and log line,
// and the run stops.
StepOutcome DatabaseFolderStep(RunContext& run);
// NV3.FDB copied; a database already in the target folder is the clinic's and is kept: its line reads
// "....Пропущено (база данных уже есть)". A failed copy stops the run.
StepOutcome DatabaseFileStep(RunContext& run);

// ---- Engine (engine_steps.cpp)
// The chosen variant's engine files into the target folder; a failed copy stops the run.
StepOutcome EngineFilesStep(RunContext& run);
// intl\ (created when missing, silently) and its two language files; a failed copy stops the run.
StepOutcome LanguageFilesStep(RunContext& run);
// udf\ (created when missing, silently) and the engine's five function files; a failed copy stops.
StepOutcome EngineFunctionsStep(RunContext& run);
// The suite's four libraries into udf\; a failed copy is marked and the next library follows.
StepOutcome SuiteLibrariesStep(RunContext& run);

// One logged copy: appends "Копирование файла <name>....", pumps, copies (pumping between blocks; for
// a file of 16 MiB or more the line shows the share done), then appends "Завершено" or "ОШИБКА!!!".
// Returns the copy's result. An error raised by the copy leaves the line without an outcome word.
[[nodiscard]] bool LoggedCopy(RunContext& run, const std::string& name, const std::string& source, const std::string& dest);
// From this size on, a copy line shows the share done while the copy runs.
inline constexpr std::uint64_t kShowShareFrom = std::uint64_t{16} << 20;

// ---- Fonts (font_step.cpp)
// The suite's fonts; whatever the font installation raises is noted (Failed) and the run goes on.
StepOutcome FontsStep(RunContext& run);

// ---- Driver (driver_step.cpp)
// Copies the distribution's FTDIDriverInstall folder into the target (into an existing one file by file,
// replacing files, so the installer that runs is the one just delivered), logs the two driver lines and
// runs the driver installer hidden, waiting with the window alive and closing refused. An installer that
// was not delivered from this distribution is not run, and one that was not delivered or could not start
// ends the step Failed with the second line "Установка драйверов устройства не выполнена".
StepOutcome DriverStep(RunContext& run);

// A tree copy's files that were not copied: each named in the progress log, and kept in the run for the
// steps that would run one of them. Done when there are none, else Failed (the run goes on).
StepOutcome NoteNotCopied(RunContext& run, std::vector<platform::NotCopied> not_copied);
// Whether this run's tree copies failed to copy `path`.
bool WasNotCopied(const RunContext& run, const std::string& path);

// ---- Backup and updater (backup_updater_steps.cpp)
// backup\ (created when missing) and the distribution's release folders copied into it.
StepOutcome BackupStep(RunContext& run);
// The updater's files into the target folder; ReleaseInfo and Updater.exe.cfg made writable.
StepOutcome UpdaterStep(RunContext& run);

// ---- Release (release_step.cpp)
// The newest release folder of target + "backup\": its Install.cmd run in its own folder (window
// alive, closing refused), then its level recorded in ReleaseInfo. Raises with a readable message when
// there is no release folder, a name does not end in a date, Install.cmd was not refreshed from the
// distribution (it is then not run), Install.cmd cannot start or ReleaseInfo cannot be updated.
StepOutcome ReleaseStep(RunContext& run);

// The release key of a release folder path: its last six characters DDMMYY read as the number YYMMDD;
// nothing when they are not six decimal digits.
std::optional<int> ReleaseKey(const std::string& folder_path);
// The index of the newest release folder in `folders` (already sorted): the greatest key, the first
// one among equal keys. Raises the release step's errors for an empty list or a name without a date.
std::size_t NewestRelease(const std::vector<std::string>& folders, const std::string& backup_folder);
// Sorts release folder paths by text, letter case ignored (Cyrillic included), keeping the order of
// paths that compare equal.
void SortReleaseFolders(std::vector<std::string>& folders);
// The release level: the folder's own name without its first character.
std::string ReleaseLevel(const std::string& folder_path);

// ---- Shortcut (shortcut_step.cpp)
// The desktop shortcut to target + string resource 4, named after string resource 1, described as
// string resource 2 + " \"" + string resource 1 + "\"", in the user's desktop folder or the choices'
// shortcut folder.
StepOutcome ShortcutStep(RunContext& run);

// ---- Closing (closing_step.cpp)
// Enables the exit button; on a small-font screen shows the font-size page, otherwise asks the closing
// question and closes the window on Yes.
StepOutcome ClosingStep(RunContext& run);
// A screen below 100 dots per inch runs at the small-font setting.
bool IsSmallFontScreen(const platform::Display& display);

}  // namespace holter::installation
