/*
 * Works on Windows path text alone, with no file system access. root_length measures the drive,
 * share or leading-backslash prefix. folder_part and folder_levels keep that prefix whole and
 * never split it. The separator helpers add or drop one trailing backslash.
 */
#include "platform/folder_paths.h"

namespace holter::platform {

namespace {

constexpr char kSeparator = '\\';

// Length of the root part that cannot be created or left out: "D:\" (3), "D:" (2), "\\srv\share\" or
// "\\srv\share" (up to the separator after the share name), "\" (1); 0 for a relative path.
size_t root_length(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && path[2] == kSeparator ? 3 : 2;
    if (path.size() >= 2 && path[0] == kSeparator && path[1] == kSeparator) {
        const size_t server_end = path.find(kSeparator, 2);
        // For "\\srv" with no separator after the server name, the whole text counts as root, so
        // folder_levels yields nothing for it.
        if (server_end == std::string_view::npos) return path.size();
        const size_t share_end = path.find(kSeparator, server_end + 1);
        // For "\\srv\share\a", server_end is 5 and share_end is 11, so the root is 12 characters:
        // "\\srv\share\".
        return share_end == std::string_view::npos ? path.size() : share_end + 1;
    }
    if (!path.empty() && path[0] == kSeparator) return 1;
    return 0;
}

}  // namespace

bool ends_with_separator(std::string_view path) { return !path.empty() && path.back() == kSeparator; }

std::string with_trailing_separator(std::string path) {
    if (!path.empty() && !ends_with_separator(path)) path.push_back(kSeparator);
    return path;
}

std::string without_trailing_separator(std::string path) {
    if (ends_with_separator(path)) path.pop_back();
    return path;
}

std::string folder_part(std::string_view file_path) {
    const size_t last = file_path.rfind(kSeparator);
    if (last == std::string_view::npos) return {};
    const size_t root = root_length(file_path);
    // For "D:\Run.cmd", last is 2 and root is 3, so the answer is "D:\" with its separator. For
    // "D:Run", rfind finds no separator and the answer is empty.
    if (last + 1 <= root) return std::string(file_path.substr(0, root));
    return std::string(file_path.substr(0, last));
}

std::vector<std::string> folder_levels(std::string_view folder) {
    std::vector<std::string> levels;
    size_t position = root_length(folder);
    while (position < folder.size()) {
        size_t end = folder.find(kSeparator, position);
        if (end == std::string_view::npos) end = folder.size();
        // Empty segments from doubled or trailing separators add nothing. For "D:\a\b", position
        // starts at 3. The end at 4 gives "D:\a", then the end of the text at 6 gives "D:\a\b".
        if (end > position) levels.emplace_back(folder.substr(0, end));
        position = end + 1;
    }
    return levels;
}

}  // namespace holter::platform
