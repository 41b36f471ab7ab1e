#pragma once
// How a run ends, and the exit code that tells it to the program that started the installer. The codes
// are the ones that software-deployment systems already read from other installers.
namespace holter::program_run {

enum class Outcome {
    Installed,             // every step ran
    InstalledRestartNeeded,  // and /LARGEFONTS changed the system font size, which takes a restart
    Failed,                // the installation stopped at an error or a stop of the sequence
    AlreadyRunning,        // another copy of the installer runs
    BadCommandLine,        // an argument was not understood (or /DIR named a folder that is refused)
    HelpShown,             // /? or /HELP: the help was shown, nothing installed
};

namespace exit_code {
inline constexpr int kSuccess = 0;
inline constexpr int kRestartNeeded = 3010;   // ERROR_SUCCESS_REBOOT_REQUIRED
inline constexpr int kInstallFailure = 1603;  // ERROR_INSTALL_FAILURE
inline constexpr int kAlreadyRunning = 1618;  // ERROR_INSTALL_ALREADY_RUNNING
inline constexpr int kBadCommandLine = 1639;  // ERROR_INVALID_COMMAND_LINE
}  // namespace exit_code

// The exit code of a run. A silent run tells every outcome; a run with the wizard ends with 0 whatever
// happened (its user saw every message), except a command line it did not understand.
constexpr int ExitCodeFor(Outcome outcome, bool silent) {
    if (outcome == Outcome::BadCommandLine) return exit_code::kBadCommandLine;
    if (!silent) return exit_code::kSuccess;
    switch (outcome) {
        case Outcome::Installed: return exit_code::kSuccess;
        case Outcome::InstalledRestartNeeded: return exit_code::kRestartNeeded;
        case Outcome::Failed: return exit_code::kInstallFailure;
        case Outcome::AlreadyRunning: return exit_code::kAlreadyRunning;
        case Outcome::BadCommandLine: return exit_code::kBadCommandLine;
        case Outcome::HelpShown: return exit_code::kSuccess;
    }
    return exit_code::kInstallFailure;
}

}  // namespace holter::program_run
