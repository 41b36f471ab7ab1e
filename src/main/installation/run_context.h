#pragma once
// What every step of one run works with: the services, the window, the observer, the user's choices
// and the two folders of the run.
#include <string>
#include <vector>

#include "main/installation/installation.h"

namespace holter::installation {

struct RunContext {
    InstallationServices& services;
    InstallationWindow& window;
    InstallationObserver& observer;
    const InstallationChoices& choices;
    std::string target;        // the installation folder, ending in "\"
    std::string distribution;  // the installer's own folder, ending in "\"
    // The files this run's tree copies could not copy: a program among them is not run.
    std::vector<platform::NotCopied> not_copied;

    // A message that stops the run: the error box, the same text in the log, and the observer told.
    void ReportStop(const std::string& text) {
        window.ShowError(text);
        observer.OnErrorReported({text});
        window.Append(text);
    }
};

}  // namespace holter::installation
