#pragma once
// What an installation run laid down in the installation folder, found by comparing the folder before
// the run with the folder after it: every file that appeared or whose size or time changed (the
// installer's own copies, and whatever the release's Install.cmd put there), and every folder that
// appeared. Files that a run left exactly as they were are not its work and are not recorded by it.
#include <vector>

#include "main/uninstall/install_record.h"
#include "platform/file_tree.h"

namespace holter::uninstall {

InstallRecord ChangesBetween(const std::vector<platform::TreeEntry>& before,
                             const std::vector<platform::TreeEntry>& after);

}  // namespace holter::uninstall
