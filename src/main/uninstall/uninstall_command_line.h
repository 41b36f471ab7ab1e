#pragma once
// The command line of a removal: the installer started as Uninstall.exe or with /UNINSTALL. It takes the
// installer's own switches where they mean something for a removal (/SILENT and /VERYSILENT: no question
// and no message; /LOG="file"; /DIR="folder": the installation to remove, by default the program's own
// folder) and refuses the ones that only mean something for an installation.
#include <string>
#include <string_view>

#include "main/program_run/command_line.h"

namespace holter::uninstall {

struct UninstallCommandLine {
    bool requested = false;          // this start is a removal
    program_run::CommandLine line;    // the other switches, read as the installer reads them
};

// `program_file_name`: the running program's file name without its folder.
[[nodiscard]] UninstallCommandLine ReadUninstallCommandLine(std::string_view arguments, std::string_view program_file_name);

// What /? shows for a removal.
std::string UninstallHelpText();

}  // namespace holter::uninstall
