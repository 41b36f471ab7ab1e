/*
 * Builds one run's install record from two listings of the installation folder. It records files
 * that are new or whose stamp changed, and folders that are new.
 */
#include "main/uninstall/install_changes.h"

#include <map>

namespace holter::uninstall {

InstallRecord ChangesBetween(const std::vector<platform::TreeEntry>& before,
                             const std::vector<platform::TreeEntry>& after) {
    std::map<std::pair<std::u16string, bool>, platform::FileStamp> earlier;
    // Entries are keyed by case-folded path plus the folder flag, so a file and a folder with the
    // same name never match each other.
    for (const auto& entry : before) earlier[{PathKey(entry.path), entry.folder}] = entry.stamp;
    InstallRecord record;
    for (const auto& entry : after) {
        // The uninstaller's own files are written after the comparison and removed by it last.
        if (SamePath(entry.path, kRecordFileName) || SamePath(entry.path, kUninstallerFileName)) continue;
        const auto found = earlier.find({PathKey(entry.path), entry.folder});
        if (entry.folder) {
            if (found == earlier.end()) record.folders.push_back(entry.path);
        } else if (found == earlier.end() || !(found->second == entry.stamp)) {
            record.files.push_back({entry.path, entry.stamp});
        }
    }
    return record;
}

}  // namespace holter::uninstall
