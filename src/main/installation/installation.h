#pragma once
// The installation of the suite: what "Начать установку" does, and what "Изменить настройки" on the
// system font-size page does. Portable: every system service comes through a port, every window action
// through InstallationWindow, and every fact worth recording goes to an InstallationObserver.
//
//   InstallationServices services{files, operations, checks, fonts, registry, links, xml, resources, display,
//                                 process, setup};
//   Installation installation(services, window, observer);
//   InstallationOutcome outcome = installation.Run(choices);   // BtnInsatallClick
//   installation.ChangeFontSize();                             // BtnChangeFontClick
//
// Run never throws: an error raised by a step ends the run, is shown through window.ShowError (the
// standard error report) and comes back as an outcome of kind Error with its message.
#include <string>
#include <vector>

#include "main/installation/installation_observer.h"
#include "main/installation/installation_window.h"
#include "platform/display.h"
#include "platform/file_checks.h"
#include "platform/file_operations.h"
#include "platform/file_system.h"
#include "platform/font_system.h"
#include "platform/process_environment.h"
#include "platform/program_resources.h"
#include "platform/registry.h"
#include "platform/shell_link.h"
#include "platform/system_setup.h"
#include "platform/xml_document.h"

namespace holter::installation {

// The system services that a run uses. All are borrowed for the run.
struct InstallationServices {
    platform::FileSystem& files;
    platform::FileOperations& operations;  // copies, folder trees, child programs
    platform::FileChecks& checks;           // what the checks before the first change look at
    platform::FontSystem& fonts;
    platform::Registry& registry;           // fonts (HKLM) and the desktop folder (HKCU)
    platform::ShellLinks& links;
    platform::XmlDocument& xml;              // ReleaseInfo
    const platform::ProgramResources& resources;  // string table (1, 2, 4)
    const platform::Display& display;
    platform::ProcessEnvironment& process;  // program folder, current folder, clock
    platform::SystemSetup& setup;           // font size and restart (font-size page)
};

// What the user chose on the wizard's pages.
struct InstallationChoices {
    std::string target_text;     // the folder edit's text (trimmed here; the folder page made it end in "\")
    int engine_variant = 0;      // item index of the Windows-version box: 0 variant A, other values variant B
    bool install_driver = true;  // "Устанавливать драйвер"
    bool second_brand = false;   // string resource 1 is the second brand's product name
    // The folder the desktop shortcut goes into: empty for this user's desktop (the shell folder value),
    // else another desktop, such as the public one that every user sees (/ALLUSERS).
    std::string shortcut_folder = {};
    // Folders made for this installation before the run (by the folder page): a run that is undone
    // removes them too, when they are empty.
    std::vector<std::string> prepared_folders;
};

class Installation {
public:
    Installation(const InstallationServices& services, InstallationWindow& window, InstallationObserver& observer)
        : services_(services), window_(window), observer_(&observer) {}

    // Who hears the next runs' events (for example an installation log set up after the window).
    void SetObserver(InstallationObserver& observer) { observer_ = &observer; }

    // The whole sequence, from the progress page to the closing question (or the font-size page).
    // A call made while a run is going (a second click reaching the window during a pump) does nothing
    // and returns an outcome of kind Stopped with no step.
    [[nodiscard]] InstallationOutcome Run(const InstallationChoices& choices);

    // The font-size page's action: the system's font-size setup with "120", then the restart question
    // (warning style, Yes and No); Yes asks for the restart and closes the window, No leaves the page.
    void ChangeFontSize();

    bool running() const { return running_; }

private:
    InstallationServices services_;
    InstallationWindow& window_;
    InstallationObserver* observer_;
    bool running_ = false;
};

}  // namespace holter::installation
