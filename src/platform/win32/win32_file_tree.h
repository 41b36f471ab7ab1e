#pragma once
// The folder-tree port on Win32.
#include "platform/file_tree.h"

namespace holter::win32 {

class Win32FileTree final : public platform::FileTree {
public:
    // Folders that are reparse points (junctions, links) are listed but never entered: what lies behind
    // them is not in the folder.
    std::vector<platform::TreeEntry> List(const std::string& folder) const override;
    std::optional<platform::FileStamp> Stamp(const std::string& path) const override;
    // Clears the read-only attribute first (and puts it back when the file stays).
    bool RemoveFile(const std::string& path) override;
    platform::ListedRemoval RemoveListedFile(const std::string& path, const platform::FileStamp& listed,
                                             const std::string& within) override;
    bool RemoveEmptyFolder(const std::string& path) override;
};

}  // namespace holter::win32
