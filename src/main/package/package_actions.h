#pragma once
// The Windows Installer package (packaging/ordalin.wxs) as its two custom actions see it: the one place
// where the package's properties become the installer's switches, and where the exit code of the
// installer or of the suite's uninstaller becomes the package's outcome.
//
//   const PackageProperties properties = ReadActionData(custom_action_data);
//   const InstallerStart start = InstallerStartFor(properties);   // "...\Install.exe" /VERYSILENT /ALLUSERS ...
//   ... start.command_line run, its exit code waited for ...
//   switch (ResultOfInstaller(exit_code)) { ... }                // 0, 3010, anything else
//
// Portable: the custom actions' library (src/package/win32) reads the properties through the package
// handle, starts the programs and tells msiexec the result.
#include <cstdint>
#include <string>
#include <string_view>

namespace holter::package {

// The properties the package hands its deferred actions in CustomActionData: one "NAME=value" a line
// (a line break can be in no folder's name). Names not listed here are ignored.
struct PackageProperties {
    std::string source_folder;   // SOURCEDIR: the distribution folder the package was started from
    std::string install_folder;  // INSTALLDIR: the installation folder
    std::string no_driver;       // NODRIVER: "1" installs without the device driver
    std::string large_fonts;     // LARGEFONTS: "1" switches a small-font screen to large fonts
    std::string msi_log;         // MSILOG: msiexec's own log (MsiLogFileLocation), when it writes one
    std::string product_name;    // PRODUCTNAME: the suite's name, which its programs-list entries carry
};

[[nodiscard]] PackageProperties ReadActionData(std::string_view data);

// How the installer is started for the package: its file in the distribution folder and the whole
// command line (the program quoted first), or why it is not started.
struct InstallerStart {
    std::string program;
    std::string command_line;
    std::string refusal;  // a Russian sentence for msiexec's log; empty when the installer is to start
    bool refused() const { return !refusal.empty(); }
};

// INSTALLDIR -> /DIR="folder", NODRIVER=1 -> /NODRIVER, LARGEFONTS=1 -> /LARGEFONTS, msiexec's log ->
// /LOG="its name with .Install.log" beside it; always /VERYSILENT and /ALLUSERS (the package installs for
// the whole computer: the desktop shortcut goes on the public desktop). Refused: no distribution folder,
// an installation folder that is empty or not whole ("D:\Ордалин", "\\server\share\Ордалин"), a NODRIVER
// or LARGEFONTS other than "1", "0" or empty (the administrator meant something; guessing could install
// the driver on a computer that must not get it).
[[nodiscard]] InstallerStart InstallerStartFor(const PackageProperties& properties);

// The installer's log beside msiexec's own: "C:\logs\ordalin.log" -> "C:\logs\ordalin.Install.log";
// empty when msiexec writes no log.
std::string InstallerLogBeside(const std::string& msi_log);

enum class ActionResult {
    Success,        // the action succeeded
    RestartNeeded,  // and the computer must be restarted (msiexec ends with 3010)
    Failure,        // the package fails (msiexec ends with 1603 and rolls back its own changes)
};

// The installer's exit code: 0 success, 3010 success with a restart needed, anything else a failure.
ActionResult ResultOfInstaller(std::uint32_t exit_code);
// The uninstaller's exit code: 0 success, anything else (1602, 1603, 1618, 1639) a failure, which keeps
// the package installed so that its removal can be run again.
ActionResult ResultOfRemoval(std::uint32_t exit_code);

// Whether `folder` is whole: a drive letter, a colon and "\" ("D:\..."), or a share ("\\server\share").
bool IsWholeFolder(std::string_view folder);

}  // namespace holter::package
