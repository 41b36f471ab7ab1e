#include "shell/create_nsi.h"

#include <stdexcept>

#include "platform/folder_paths.h"

namespace holter::shell {

std::string empty_store_image() { return std::string(kStoreRecordCount * kStoreRecordSize, '\0'); }

void CreateNSIFiles(platform::FileSystem& files, const std::string& Folder) {
    const std::string folder = platform::without_trailing_separator(Folder);
    if (!files.FolderExists(folder)) (void)files.CreateFolder(folder);  // the stores' writes then fail silently
    const std::string image = empty_store_image();
    for (const std::string_view name : kStoreNames) {
        const std::string path = Folder + std::string(name);
        if (files.FileExists(path)) continue;
        try {
            files.WriteWholeFile(path, image);
        } catch (const std::runtime_error&) {
            // A store cut short (a full disk) would stay short for good, since an existing store is never
            // touched again: it goes, and the next installation creates it whole.
            files.RemoveFile(path);
        }
    }
}

}  // namespace holter::shell
