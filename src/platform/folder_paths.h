#pragma once
// Text rules for Windows paths as the installer joins them: "\" separates, folders are joined by plain
// concatenation, and whether a folder ends in "\" is the caller's decision. No file system access here.
#include <string>
#include <string_view>
#include <vector>

namespace holter::platform {

bool ends_with_separator(std::string_view path);

// The path with one "\" at its end (added when missing); an empty path stays empty.
std::string with_trailing_separator(std::string path);

// The path without one trailing "\", when it has one.
std::string without_trailing_separator(std::string path);

// The folder that holds a file, without its trailing "\" except at a drive or share root
// ("D:\Prog\Run.cmd" -> "D:\Prog", "D:\Run.cmd" -> "D:\"); empty when the path names no folder.
std::string folder_part(std::string_view file_path);

// Every folder from the top down to `folder` that creating it with all missing levels must make,
// without the drive or share root: "D:\a\b" -> {"D:\a", "D:\a\b"}; "\\srv\share\a" -> {"\\srv\share\a"}.
std::vector<std::string> folder_levels(std::string_view folder);

}  // namespace holter::platform
