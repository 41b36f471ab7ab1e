#include "main/deployment/unattended_run.h"

#include <memory>

#include "main/deployment/run_logger.h"
#include "main/installation/install_folder.h"

namespace holter::deployment {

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
program_run::InstallLog OpenRunLog(const LogSetup& setup, const program_run::InstallOptions& options,
                      const installation::InstallationServices& services, const std::string& target,
                      const std::string& shown_target) {
    platform::ProcessEnvironment& process = services.process;
    program_run::InstallLog log(setup.writer, [&process] { return process.LocalNow(); },
                   program_run::LogPlaces(options, target, !target.empty() && services.files.FolderExists(target),
                             setup.temporary_folder));
    program_run::LogHeading heading = setup.heading;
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
                       program_run::InstallLog& log, bool silent, const LogSetup& setup, const std::string& target)
        : logger(window, log, silent),
          watcher(setup.watch ? setup.watch(logger, target) : nullptr),
          installation(services, logger, watcher ? *watcher : logger) {}

    RunLogger logger;
    std::unique_ptr<installation::InstallationObserver> watcher;
    installation::Installation installation;
};

}  // namespace

program_run::Outcome RunUnattended(UnattendedRun& run) {
    const program_run::InstallOptions& options = run.options;

    // The folder page's forward button, without its message boxes.
    const std::string typed = options.folder.value_or(installation::DefaultInstallFolder(run.services.resources));
    const installation::FolderCheck check = installation::CheckInstallFolder(typed, run.services.process.ProgramFolder());
    const bool accepted = check.verdict == installation::FolderVerdict::Accepted;
    if (accepted) installation::PrepareInstallFolder(check.text, run.services.files);

    program_run::InstallLog log = OpenRunLog(run.log, options, run.services, accepted ? check.text : std::string(), check.text);
    if (!accepted) {
        // A folder that the page refuses is a command line to be corrected: nothing was installed.
        log.Line(std::string("Сообщение: ") +
                 (check.verdict == installation::FolderVerdict::Empty ? installation::kNoFolderMessage : installation::kRootFolderMessage));
        log.Outcome(program_run::Outcome::BadCommandLine, program_run::ExitCodeFor(program_run::Outcome::BadCommandLine, true));
        return program_run::Outcome::BadCommandLine;
    }

    UnattendedSystemSetup setup(run.services.setup);
    const installation::InstallationServices& system = run.services;
    const installation::InstallationServices with_setup{system.files,     system.operations, system.fonts,
                                                        system.registry,  system.links,      system.xml,
                                                        system.resources, system.display,    system.process,
                                                        setup};
    program_run::Outcome outcome = program_run::Outcome::Failed;
    {
        LoggedInstallation logged(with_setup, run.window, log, true, run.log, check.text);
        installation::InstallationChoices choices;
        choices.target_text = check.text;
        choices.install_driver = options.install_driver;
        choices.second_brand = run.second_brand;
        const installation::InstallationOutcome ended = logged.installation.Run(choices);

        if (ended.kind != installation::OutcomeKind::Completed) {
            outcome = program_run::Outcome::Failed;
        } else if (logged.logger.driver_not_installed()) {
            // Every other step ran, but the device cannot be used without its driver: the deployment tool
            // must see the installation as failed.
            outcome = program_run::Outcome::Failed;
            log.Line("Драйвер устройства не установлен: установка завершилась с ошибкой.");
        } else if (!logged.logger.small_font_screen()) {
            outcome = program_run::Outcome::Installed;
            if (options.large_fonts) log.Line("Крупный шрифт уже включён: /LARGEFONTS ничего не меняет.");
        } else if (!options.large_fonts) {
            outcome = program_run::Outcome::Installed;
            log.Line("Крупный шрифт не включён: для этого нужен параметр /LARGEFONTS.");
        } else {
            // What "Изменить настройки" does, with the restart question answered No.
            logged.installation.ChangeFontSize();
            if (setup.changed()) {
                outcome = program_run::Outcome::InstalledRestartNeeded;
                log.Line("Крупный шрифт включён; он вступит в силу после перезагрузки компьютера.");
            } else {
                outcome = program_run::Outcome::Installed;
                log.Line("Не удалось включить крупный шрифт: функция SetupChangeFontSize системы недоступна "
                         "или отказала.");
            }
        }
    }
    log.Outcome(outcome, program_run::ExitCodeFor(outcome, true));
    return outcome;
}

installation::InstallationOutcome RunWizardWithLog(const installation::InstallationChoices& choices,
                                                   const installation::InstallationServices& services,
                                                   installation::InstallationWindow& window,
                                                   const program_run::InstallOptions& options, const LogSetup& setup) {
    // The folder page has checked and prepared the folder; the sequence reads it trimmed.
    const std::string target = installation::TrimControl(choices.target_text);
    program_run::InstallLog log = OpenRunLog(setup, options, services, target, target);
    installation::InstallationOutcome ended;
    {
        LoggedInstallation logged(services, window, log, false, setup, target);
        ended = logged.installation.Run(choices);
    }  // the logger has written its last lines before the outcome
    const program_run::Outcome outcome = ended.kind == installation::OutcomeKind::Completed ? program_run::Outcome::Installed : program_run::Outcome::Failed;
    log.Outcome(outcome, program_run::ExitCodeFor(outcome, false));
    return ended;
}

}  // namespace holter::deployment
