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

// `target`: the installation folder, ending in "\".
void RemoveUninstallerAfterExit(const std::string& target, platform::FileTree& tree);

// Starts the hidden command processor, in `folder`, that deletes the file `file_name` there as soon as it
// can be deleted; its process, or an empty handle when it could not be started.
KernelHandle StartDeletionWhenFree(const std::wstring& folder, const std::wstring& file_name);

// The command processor's arguments that delete `file_name` in its current folder as soon as it can be
// deleted. `file_name` is a plain name of the program's own (no "%", "!" or "^").
std::wstring SelfRemovalCommand(const std::wstring& file_name);

}  // namespace holter::win32
