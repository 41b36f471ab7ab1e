#include "main/deployment/unattended_run.h"

#include <memory>

#include "main/deployment/run_logger.h"
#include "main/installation/install_folder.h"

namespace holter::deployment {

using program_run::ExitCodeFor;
using program_run::InstallLog;
using program_run::InstallOptions;
using program_run::LogHeading;
using program_run::LogPlaces;
using program_run::Outcome;

namespace {

// The system calls of the font-size page as a silent run makes them: the font-size setup is made and its
// result kept; a restart is never asked for, whatever answers the restart question.
class UnattendedSystemSetup final : public platform::SystemSetup {
public:
    explicit UnattendedSystemSetup(platform::SystemSetup& system) : system_(system) {}
    bool SetupChangeFontSize(const std::string& size) override {
        changed_ = system_.SetupChangeFontSize(size);
        return changed_;
    }
    bool RestartWindows() override { return false; }
    bool changed() const { return changed_; }

private:
    platform::SystemSetup& system_;
    bool changed_ = false;
};

// The log of a run into `target` (empty when the folder was refused), with its heading written.
InstallLog OpenRunLog(const LogSetup& setup, const InstallOptions& options,
                      const installation::InstallationServices& services, const std::string& target,
                      const std::string& shown_target) {
    platform::ProcessEnvironment& process = services.process;
    InstallLog log(setup.writer, [&process] { return process.LocalNow(); },
                   LogPlaces(options, target, !target.empty() && services.files.FolderExists(target),
                             setup.temporary_folder));
    LogHeading heading = setup.heading;
    heading.distribution_folder = process.ProgramFolder();
    heading.target_folder = shown_target;
    heading.options = options;
    log.Heading(heading);
    return log;
}

// The installation sequence with its window calls and events going through the run logger into `log`,
// behind the log setup's watcher when it has one. Members in this order: each is built on the ones before.
struct LoggedInstallation {
    LoggedInstallation(const installation::InstallationServices& services, installation::InstallationWindow& window,
                       InstallLog& log, bool silent, const LogSetup& setup, const std::string& target)
        : logger(window, log, silent),
          watcher(setup.watch ? setup.watch(logger, target) : nullptr),
          installation(services, logger, watcher ? *watcher : logger) {}

    RunLogger logger;
    std::unique_ptr<installation::InstallationObserver> watcher;
    installation::Installation installation;
};

}  // namespace

Outcome RunUnattended(UnattendedRun& run) {
    const InstallOptions& options = run.options;

    // The folder page's forward button, without its message boxes.
    const std::string typed = options.folder.value_or(installation::DefaultInstallFolder(run.services.resources));
    const installation::FolderCheck check = installation::CheckInstallFolder(typed, run.services.process.ProgramFolder());
    const bool accepted = check.verdict == installation::FolderVerdict::Accepted;
    std::vector<std::string> prepared;
    if (accepted) prepared = installation::PrepareInstallFolder(check.text, run.services.files);

    InstallLog log = OpenRunLog(run.log, options, run.services, accepted ? check.text : std::string(), check.text);
    if (!accepted) {
        // A folder that the page refuses is a command line to be corrected: nothing was installed.
        log.Line(std::string("Сообщение: ") +
                 (check.verdict == installation::FolderVerdict::Empty ? installation::kNoFolderMessage
                                                                      : installation::kRootFolderMessage));
        log.Outcome(Outcome::BadCommandLine, ExitCodeFor(Outcome::BadCommandLine, true));
        return Outcome::BadCommandLine;
    }

    UnattendedSystemSetup setup(run.services.setup);
    const installation::InstallationServices& system = run.services;
    const installation::InstallationServices with_setup{system.files,     system.operations, system.checks,
                                                        system.fonts,
                                                        system.registry,  system.links,      system.xml,
                                                        system.resources, system.display,    system.process,
                                                        setup};
    Outcome outcome = Outcome::Failed;
    {
        LoggedInstallation logged(with_setup, run.window, log, true, run.log, check.text);
        installation::InstallationChoices choices;
        choices.target_text = check.text;
        choices.install_driver = options.install_driver;
        choices.second_brand = run.second_brand;
        choices.shortcut_folder = run.shortcut_folder;
        choices.prepared_folders = prepared;
        const installation::InstallationOutcome ended = logged.installation.Run(choices);

        if (ended.kind != installation::OutcomeKind::Completed) {
            outcome = Outcome::Failed;
        } else if (logged.logger.driver_not_installed()) {
            // Every other step ran, but the device cannot be used without its driver: the deployment tool
            // must see the installation as failed.
            outcome = Outcome::Failed;
            log.Line("Драйвер устройства не установлен: установка завершилась с ошибкой.");
        } else if (!logged.logger.small_font_screen()) {
            outcome = Outcome::Installed;
            if (options.large_fonts) log.Line("Крупный шрифт уже включён: /LARGEFONTS ничего не меняет.");
        } else if (!options.large_fonts) {
            outcome = Outcome::Installed;
            log.Line("Крупный шрифт не включён: для этого нужен параметр /LARGEFONTS.");
        } else {
            // What "Изменить настройки" does, with the restart question answered No.
            logged.installation.ChangeFontSize();
            if (setup.changed()) {
                outcome = Outcome::InstalledRestartNeeded;
                log.Line("Крупный шрифт включён; он вступит в силу после перезагрузки компьютера.");
            } else {
                outcome = Outcome::Installed;
                log.Line("Не удалось включить крупный шрифт: функция SetupChangeFontSize системы недоступна "
                         "или отказала.");
            }
        }
    }
    log.Outcome(outcome, ExitCodeFor(outcome, true));
    return outcome;
}

installation::InstallationOutcome RunWizardWithLog(const installation::InstallationChoices& choices,
                                                   const installation::InstallationServices& services,
                                                   installation::InstallationWindow& window,
                                                   const InstallOptions& options, const LogSetup& setup) {
    // The folder page has checked and prepared the folder; the sequence reads it trimmed.
    const std::string target = installation::TrimControl(choices.target_text);
    InstallLog log = OpenRunLog(setup, options, services, target, target);
    installation::InstallationOutcome ended;
    {
        LoggedInstallation logged(services, window, log, false, setup, target);
        ended = logged.installation.Run(choices);
    }  // the logger has written its last lines before the outcome
    const Outcome outcome = ended.kind == installation::OutcomeKind::Completed ? Outcome::Installed : Outcome::Failed;
    log.Outcome(outcome, ExitCodeFor(outcome, false));
    return ended;
}

}  // namespace holter::deployment
