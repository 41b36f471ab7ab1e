#pragma once
// Guards of the window's state during a run. Each sets the state in its constructor and restores it in
// its destructor, so the state ends on every way out of its scope: the scope's last step done, a stop
// (an early return) or an error raised inside it, before anything else happens (the error report
// comes after the unwinding).
#include "main/installation/installation_window.h"

namespace holter::installation {

// Closing the window is refused for the guard's life: the busy phase, and every wait for a child
// program (the window pumps during those waits, so a close request could otherwise arrive).
class CloseRefusal {
public:
    explicit CloseRefusal(InstallationWindow& window) : window_(window) { window_.SetCloseAllowed(false); }
    ~CloseRefusal() { window_.SetCloseAllowed(true); }
    CloseRefusal(const CloseRefusal&) = delete;
    CloseRefusal& operator=(const CloseRefusal&) = delete;

private:
    InstallationWindow& window_;
};

// The busy phase of the installation (settings, database, engine, libraries, last-number file):
// closing refused and the hourglass cursor.
class BusyPhase {
public:
    explicit BusyPhase(InstallationWindow& window) : refusal_(window), window_(window) { window_.SetHourglass(true); }
    ~BusyPhase() { window_.SetHourglass(false); }
    BusyPhase(const BusyPhase&) = delete;
    BusyPhase& operator=(const BusyPhase&) = delete;

private:
    CloseRefusal refusal_;  // destroyed after the cursor is back: both are restored before the guard ends
    InstallationWindow& window_;
};

}  // namespace holter::installation
