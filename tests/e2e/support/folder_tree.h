#pragma once
// Folder trees that drivers and benchmarks lay out and take away again.
#include <filesystem>

namespace holter::e2e {

// Copies a folder tree with CopyFileW, which keeps every file's date and attributes (read-only included).
bool copy_tree(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes a folder tree, read-only files included (Wine, like Windows, refuses to delete those).
void remove_tree(const std::filesystem::path& folder);

}  // namespace holter::e2e
