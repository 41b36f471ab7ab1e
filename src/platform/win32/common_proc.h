#pragma once
// File routines shared by every program of the suite: a folder copy through the system shell and the
// location of the Windows folder.
#include <string>

namespace holter::win32 {

// Copies Source to Dest through the shell (files only, with the shell's own progress, question and
// error windows); a trailing "\" on either is dropped first. Where Dest exists, the copy goes inside it
// under Source's name. True when the shell reports success.
bool ShellCopyFolder(const std::string& Source, const std::string& Dest);

// The Windows folder with a trailing "\", or empty when the system names none.
std::string GetWindowsFolder();

}  // namespace holter::win32
