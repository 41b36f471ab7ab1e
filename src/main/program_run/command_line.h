#pragma once
// The installer's command line, as deployment tools pass it: switches that start with "/" or "-",
// names compared without letter case, values after "=" (quoted when they hold blanks).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace holter::program_run {

enum class RunMode {
    Wizard,      // no silent switch: the wizard as the user knows it
    Silent,      // /SILENT: the window opens on the progress page, asks nothing and closes itself
    VerySilent,  // /VERYSILENT: no window at all
};

struct InstallOptions {
    RunMode mode = RunMode::Wizard;
    std::optional<std::string> folder;    // /DIR: as given, checked later as the folder page checks it
    bool install_driver = true;           // /NODRIVER clears it
    std::optional<std::string> log_file;  // /LOG="file"; a bare /LOG keeps the default place
    bool large_fonts = false;             // /LARGEFONTS
    // /ALLUSERS, or a run as the system account (whose own desktop nobody sees): the desktop shortcut goes
    // on the public desktop that every user sees.
    bool all_users = false;
    bool help = false;                    // /? or /HELP

    bool silent() const { return mode != RunMode::Wizard; }
};

struct CommandLine {
    InstallOptions options;
    // Empty when every argument was understood; otherwise a Russian sentence naming the first one that
    // was not. The options then hold what the other arguments say, so that a silent switch anywhere on
    // the line keeps the refusal silent and /LOG still says where it is written.
    std::string error;

    bool understood() const { return error.empty(); }
};

// Splits the argument text into arguments: blanks and tabs separate them outside quotes; a double quote
// opens or closes a quoted stretch and is dropped. A backslash is an ordinary character, so that
// /DIR="C:\Ордалин\" keeps its final backslash (the C runtime's rules would read \" as a quote).
std::vector<std::string> SplitArguments(std::string_view text);

// Reads the arguments (the command line without the program's own path). Repeating a switch is
// harmless; giving /DIR or /LOG twice with different values is not understood, since either choice
// could install into a folder the caller did not mean.
[[nodiscard]] CommandLine ParseCommandLine(std::string_view arguments);

// The help text that /? and /HELP show, and that a command line not understood shows after its error;
// `default_folder` is the folder page's default.
std::string HelpText(const std::string& default_folder);

}  // namespace holter::program_run
