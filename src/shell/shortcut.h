#pragma once
// Shell links (".lnk" files) that start a program: on the user's desktop, in Quick Launch, SendTo or
// the Start Menu, or in a folder the caller names.
#include <cstdint>
#include <string>

#include "platform/registry.h"
#include "platform/shell_link.h"

namespace holter::shell {

enum ShortcutPlace : std::uint8_t {
    spDesktop = 0,
    spQuickLaunch = 1,
    spSendTo = 2,
    spStartMenu = 3,
    spFolder = 4,
    // 5 to 255 name no folder: nothing is written.
};

// Writes a link to Target and returns the link file's full path; empty (and nothing written) when the
// place gives no folder. SubFolder: for places 0 to 3 an existing subfolder below the place's folder,
// for spFolder the link's own folder. WorkFolder empty: Target's folder. LinkName empty: Target.
// A failed save is not reported: the path is returned all the same. Throws when the shell gives no
// link object.
std::string CreateShortcut(const std::string& Target, ShortcutPlace Place, const std::string& SubFolder,
                           const std::string& WorkFolder, const std::string& Arguments,
                           const std::string& Description, const std::string& LinkName,
                           platform::ShellLinks& links, const platform::Registry& registry);

// The decisions CreateShortcut makes, one by one.

// The link file's name: LinkName (or Target when LinkName is empty) with its extension replaced by
// ".lnk" (the last "." after the last "\" or ":"), reduced to the part after the last "\" or ":".
std::string ShortcutFileName(const std::string& Target, const std::string& LinkName);

// The place's folder as the current user's shell folder values give it; SubFolder for spFolder;
// empty when the place names no folder.
std::string ShortcutPlaceFolder(ShortcutPlace Place, const std::string& SubFolder, const platform::Registry& registry);

// folder + "\" + [SubFolder + "\" +] FileName; SubFolder is joined only for places other than spFolder.
std::string ShortcutLinkPath(const std::string& Folder, ShortcutPlace Place, const std::string& SubFolder,
                             const std::string& FileName);

// WorkFolder when given, else Target's folder with its trailing "\".
std::string ShortcutWorkFolder(const std::string& Target, const std::string& WorkFolder);

}  // namespace holter::shell
