#pragma once
// The uninstaller's last act: its own program file in the installation folder, and the folder itself
// when nothing else is left in it.
//
// A running program's file cannot be deleted on Windows. When the uninstaller runs from the folder it
// removes, it starts the system's command processor, hidden, at idle priority and outside that folder,
// with one line that tries to delete the file until it is gone (it is, as soon as this process has
// ended, a few milliseconds later; the tries are bounded), then removes the folder if it is empty.
// Nothing is left behind, no rights beyond the user's are needed, and it works the same under Wine.
// MOVEFILE_DELAY_UNTIL_REBOOT is not used: it needs administrator rights (it writes under HKLM), leaves
// the file until the next restart, and would then delete the Uninstall.exe of an installation made again
// in the meantime.
// When the uninstaller runs from elsewhere (Install.exe /UNINSTALL), the file is simply deleted.
#include <string>

#include "platform/file_tree.h"

namespace holter::win32 {

// `target`: the installation folder, ending in "\".
void RemoveUninstallerAfterExit(const std::string& target, platform::FileTree& tree);

// The command processor's line that deletes `file` once it can and then removes `folder` if it is empty.
std::wstring SelfRemovalCommand(const std::wstring& file, const std::wstring& folder);

}  // namespace holter::win32
