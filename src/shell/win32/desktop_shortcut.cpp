/*
 * Binds the platform-free CreateShortcut to the Windows shell link object and the Windows
 * registry. Both are made fresh for each call and end when it returns.
 */
#include "shell/win32/desktop_shortcut.h"

#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_shell_link.h"

namespace holter::win32 {

std::string CreateShortcut(const std::string& Target, shell::ShortcutPlace Place, const std::string& SubFolder,
                           const std::string& WorkFolder, const std::string& Arguments,
                           const std::string& Description, const std::string& LinkName) {
    Win32ShellLinks links;
    const Win32Registry registry;
    return shell::CreateShortcut(Target, Place, SubFolder, WorkFolder, Arguments, Description, LinkName, links,
                                 registry);
}

}  // namespace holter::win32
