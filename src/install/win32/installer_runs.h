#pragma once
// The composition root of the installer's runs. It reads the command line once, holds the one-installer
// lock for the whole run, and wires every kind of installation out of the adapters it is lent:
//  - /VERYSILENT: the installation with a window that shows nothing, before any window exists;
//  - /SILENT: the installation in the wizard window, which opens on the progress page;
//  - the wizard: the window's "Начать установку" runs the installation with the log, and "Изменить
//    настройки" changes the system font size.
// An installation shown in the wizard window runs on a thread of its own, every window action of it done
// by the window's thread (main/wizard/win32/installation_thread.h), so that the window answers throughout.
// Each installation goes through the run logger into the installation log, with the install recorder in
// front of the log, so that a completed installation can be removed again.
//   WindowsServices services;
//   InstallerRuns runs(title, services);
//   if (auto code = runs.Settle()) return *code;          // help, refusal, second copy, /VERYSILENT
//   main::TFMain& window = runs.CreateWizard();           // then FormCreate and showing it
//   if (auto code = runs.RunWithWizard()) return *code;   // /SILENT
#include <optional>
#include <string>

#include "install/win32/windows_services.h"
#include "main/deployment/unattended_run.h"
#include "main/program_run/command_line.h"
#include "main/program_run/exit_codes.h"
#include "main/program_run/win32/single_instance.h"
#include "main/wizard/win32/main_form.h"

namespace holter::win32 {

class InstallerRuns {
public:
    // `title`: the caption of the message boxes it shows (the application's title).
    InstallerRuns(std::wstring title, WindowsServices& services);

    // The exit code when this start ends here, after the help, the refusal of a command line, the
    // refusal of a second copy or a whole /VERYSILENT installation; nothing when the wizard is to run.
    [[nodiscard]] std::optional<int> Settle();

    // The wizard window, lent what it shows and wired to the runs; not yet created on the screen.
    main::TFMain& CreateWizard();

    // Once the wizard window is shown: a /SILENT installation runs in it and its exit code comes back;
    // otherwise the command line fills in the pages and nothing comes back.
    [[nodiscard]] std::optional<int> RunWithWizard();

    const program_run::InstallOptions& options() const { return line_.options; }

private:
    int RefuseCommandLine();
    // A /SILENT or /VERYSILENT installation shown in `window`, with the XML document of the thread it runs
    // on; its exit code.
    int RunUnattended(installation::InstallationWindow& window, platform::XmlDocument& xml);
    // "Начать установку" of the wizard, written to the installation log.
    void RunFromWizard(const installation::InstallationChoices& choices);
    // Where the log goes, what its heading says of the program and the system, and the install recorder
    // (with the run's XML document).
    deployment::LogSetup log_setup(platform::XmlDocument& xml);
    void ShowBox(const std::string& text, unsigned icon) const;

    std::wstring title_;
    WindowsServices& services_;
    program_run::CommandLine line_;
    // Where the desktop shortcut goes: the public desktop for an installation for every user (/ALLUSERS, or
    // a run as the system account); empty for the user's own desktop.
    std::string shortcut_folder_;
    std::optional<SingleInstance> instance_;
    // The wizard and the installation behind its font-size page, once made.
    std::optional<main::TFMain> wizard_;
    installation::InstallationObserver no_observer_;
    std::optional<installation::Installation> font_size_;
};

// An error that ended start-up before the installation began: a silent run writes it to the log (the
// /LOG file, else the temporary folder) and ends with 1603; a run with the wizard shows it in the standard
// error box and ends with 1. Returns the exit code.
int ReportStartFailure(const std::string& message, const std::wstring& title);

}  // namespace holter::win32
