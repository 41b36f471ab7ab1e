#pragma once
// The uninstaller's last act: its own program file in the installation folder. (The folder itself stays:
// the installation did not make it, the folder page did, and the database and settings stay in it.)
//
// A running program's file cannot be deleted on Windows. When the uninstaller runs from the folder it
// removes, it starts the system's command processor, hidden, at idle priority, in that folder (which is
// never removed), with one line that names the file alone and tries to delete it until it is gone (it is,
// as soon as this process has ended, a few milliseconds later; the tries are bounded).
// Nothing is left behind, no rights beyond the user's are needed, and it works the same under Wine.
// MOVEFILE_DELAY_UNTIL_REBOOT is not used: it needs administrator rights (it writes under HKLM), leaves
// the file until the next restart, and would then delete the Uninstall.exe of an installation made again
// in the meantime.
// When the uninstaller runs from elsewhere (Install.exe /UNINSTALL), the file is simply deleted.
#include <string>

#include "platform/file_tree.h"
#include "platform/win32/handles.h"

namespace holter::win32 {

// `folder`: the folder that holds Uninstall.exe, ending in "\"; with `remove_folder` (the protected folder of a
// machine-wide entry, uninstaller_home.h) that folder goes too, once empty.
void RemoveUninstallerAfterExit(const std::string& folder, platform::FileTree& tree, bool remove_folder = false);

// Starts the hidden command processor, in `folder`, that deletes the file `file_name` there as soon as it
// can be deleted; with `remove_folder` it runs beside `folder` and removes the folder too (its name must then
// be a plain one, as ProtectedUninstallFolder makes it). Its process, or an empty handle when it could not be
// started.
KernelHandle StartDeletionWhenFree(const std::wstring& folder, const std::wstring& file_name,
                                   bool remove_folder = false);

// The command processor's arguments that delete `file_name` in its current folder as soon as it can be
// deleted, or in `subfolder` of it and then `subfolder` itself. Both are plain names (no "%", "!" or "^").
std::wstring SelfRemovalCommand(const std::wstring& file_name, const std::wstring& subfolder = {});

}  // namespace holter::win32
