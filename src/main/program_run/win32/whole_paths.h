#pragma once
// The paths of the command line made whole once, at start: a relative /DIR or /LOG lies under the
// program's own folder (the distribution folder, or the uninstaller's), and must not move when a later
// step makes another folder current (the release step makes the release folder current).
#include <string>

#include "main/program_run/command_line.h"

namespace holter::win32 {

// `path` trimmed of blanks and control characters and made whole against `base_folder` (ending in "\")
// when it is relative, then normalised by the system ("." and ".." folded, a final "\" kept). An entry that
// trims to nothing, or that the system cannot make whole, comes back as given, to be refused as it is.
std::string WholePath(const std::string& path, const std::wstring& base_folder);

// /DIR and /LOG of `options`, each made whole.
void MakePathsWhole(program_run::InstallOptions& options, const std::wstring& base_folder);

}  // namespace holter::win32
