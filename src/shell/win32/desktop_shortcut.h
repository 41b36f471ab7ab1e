#pragma once
// CreateShortcut on Windows: the shell's link object and the current user's shell folder values.
// Needs COM initialised as a single-threaded apartment on the calling thread.
#include <string>

#include "shell/shortcut.h"

namespace holter::win32 {

std::string CreateShortcut(const std::string& Target, shell::ShortcutPlace Place, const std::string& SubFolder,
                           const std::string& WorkFolder, const std::string& Arguments,
                           const std::string& Description, const std::string& LinkName);

}  // namespace holter::win32
