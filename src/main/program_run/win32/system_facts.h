#pragma once
// Facts about the process and the system that the installation log's heading names, and the account the
// process runs as.
#include <string>

namespace holter::win32 {

// The program file's version from its version resource ("1.0.0.0"), or "?" when it has none.
std::string installer_version();

// The real Windows version, e.g. "Windows 10.0.19045 (x64)"; GetVersionEx would report the version of
// the compatibility entries in the manifest instead.
std::string windows_version();

// The whole command line as the process was started with it.
std::string command_line();

// The arguments without the program's own path.
std::string command_line_arguments();

// The user's temporary folder with a trailing "\", or empty.
std::string temporary_folder();

// Whether the process runs as the system account (LocalSystem), as a Windows Installer package's
// custom action or a deployment service starts it: that account's own desktop is seen by nobody.
bool RunsAsSystemAccount();

}  // namespace holter::win32
