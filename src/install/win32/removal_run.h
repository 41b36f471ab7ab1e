#pragma once
// The removal on Windows: Uninstall.exe (the installer copied into the protected folder of a machine-wide
// entry, or into the installation folder for one user's entry), or the installer started with /UNINSTALL. It asks, removes through the core, says what it kept, and finally
// has its own program file removed once it has ended.
//   if (const auto removal = RemovalRequested()) {
//       WindowsServices services;
//       return RunRemoval(title, *removal, services);
//   }
#include <optional>
#include <string>

#include "install/win32/windows_services.h"
#include "main/uninstall/uninstall_command_line.h"

namespace holter::win32 {

// The removal's command line when this start is a removal; nothing when the installer is to run.
std::optional<uninstall::UninstallCommandLine> RemovalRequested();

// The whole removal over the adapters it is lent (files, folder tree, registry, resources, the log's
// writer and clock; none of them needs COM); its exit code.
int RunRemoval(const wchar_t* title, const uninstall::UninstallCommandLine& read, WindowsServices& services);

// An error that escaped the removal (no memory for a huge record, say): shown in the standard error box
// unless the removal is silent; the exit code is 1603 either way.
int ReportRemovalFailure(const std::string& message, const wchar_t* title);

}  // namespace holter::win32
