#pragma once
// The removal on Windows: Uninstall.exe in the installation folder (the installer copied there), or the
// installer started with /UNINSTALL. It asks, removes through the core, says what it kept, and finally
// has its own program file removed once it has ended.
#include <optional>

namespace holter::win32 {

// When this start is a removal: runs it and gives the exit code. Nothing when the installer is to run.
std::optional<int> RunUninstallerWhenAsked(const wchar_t* title);

}  // namespace holter::win32
