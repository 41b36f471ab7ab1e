#pragma once
// Port: what the wizard window does while an installation runs. The sequence never touches a control;
// it asks this port. The wizard window implements it on Windows; a silent installation implements it
// with a view that shows nothing and answers every question itself; tests implement it with a recorder.
//
// The progress log (ProgressLog: append a line, replace a line, read a line) is part of the window:
// it is the list box of the progress page.
#include <string>

#include "main/installation/progress_log.h"

namespace holter::installation {

class InstallationWindow : public installation::ProgressLog {
public:
    // Lets the window process every pending message (repaints, clicks, the system's "are you alive"
    // probes) before the sequence goes on. Called at the fixed pumping points, between the blocks of a
    // copy and between the slices of a wait for a child program. A window that takes no message for
    // 5 seconds is marked by the system as not responding.
    virtual void Pump() = 0;

    // The hourglass cursor on (busy phase) or the default cursor back.
    virtual void SetHourglass(bool on) = 0;

    // Whether a request to close the window is granted. False during the busy phase and while a child
    // program runs; true otherwise.
    virtual void SetCloseAllowed(bool allowed) = 0;

    // Empties the progress log, makes it visible and shows the progress page.
    virtual void ShowProgressPage() = 0;

    // Shows the system font-size page (the run's last page on a small-font screen).
    virtual void ShowFontSizePage() = 0;

    // Enables the progress page's exit button (only a completed run does).
    virtual void EnableExit() = 0;

    // Repaints the progress log at once, so that its last line is visible before a long wait.
    virtual void RepaintLog() = 0;

    // The standard message box in the error style (error icon, OK). Also the standard error report
    // that shows an error's text when a step raises one.
    virtual void ShowError(const std::string& text) = 0;

    // The standard confirmation box (question icon, Yes and No); true only for Yes.
    virtual bool Confirm(const std::string& question) = 0;

    // The standard warning box with Yes and No (warning icon); true only for Yes.
    virtual bool ConfirmWarning(const std::string& question) = 0;

    // The standard box with "Повторить" and "Отмена" (warning icon); true only for "Повторить".
    virtual bool AskRetry(const std::string& text) = 0;
    // Asks the window to close; the window grants it when closing is allowed, which ends the program.
    virtual void RequestClose() = 0;
};

}  // namespace holter::installation
