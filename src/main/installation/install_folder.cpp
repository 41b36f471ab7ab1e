#include "main/installation/install_folder.h"

#include <algorithm>
#include <vector>

namespace holter::installation {

std::string TrimControl(std::string_view text) {
    // UTF-8 continuation and lead bytes are all above 127, so only single-byte characters are trimmed.
    const auto is_control = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && is_control(text[begin])) ++begin;
    while (end > begin && is_control(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

namespace {

// The length the Windows edit gives the text: UTF-16 code units, so a Cyrillic letter counts one and a
// character beyond the basic plane (four UTF-8 bytes) counts two.
std::size_t EditLength(std::string_view utf8) {
    std::size_t units = 0;
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0u) != 0x80u) ++units;  // a character's first byte
        if (byte >= 0xF0u) ++units;            // lead byte of a four-byte character
    }
    return units;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The "\"-separated parts of the text, without empty and "." parts, ".." taking the previous part back
// (a ".." at the top stays at the top: Windows never climbs above a root).
std::vector<std::string_view> FoldedParts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find('\\', begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view part = text.substr(begin, end - begin);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        begin = end + 1;
    }
    return parts;
}

}  // namespace

bool NamesDriveRoot(std::string_view path) {
    std::string text(path);
    std::replace(text.begin(), text.end(), '/', '\\');
    std::string_view rest = text;
    // "\\?\" and "\\.\" hand the rest to the object manager unchanged: a drive letter, "UNC\server\share",
    // or a volume or device name, which is a root of its own.
    if (rest.substr(0, 4) == "\\\\?\\" || rest.substr(0, 4) == "\\\\.\\") {
        rest.remove_prefix(4);
        if (rest.size() >= 2 && IsAsciiLetter(rest[0]) && rest[1] == ':') return FoldedParts(rest.substr(2)).empty();
        std::vector<std::string_view> parts = FoldedParts(rest);
        if (!parts.empty() && parts.front().size() == 3 && (parts.front()[0] == 'U' || parts.front()[0] == 'u') &&
            (parts.front()[1] == 'N' || parts.front()[1] == 'n') && (parts.front()[2] == 'C' || parts.front()[2] == 'c'))
            return false;  // a share
        return parts.size() <= 1;
    }
    if (rest.size() >= 2 && IsAsciiLetter(rest[0]) && rest[1] == ':') return FoldedParts(rest.substr(2)).empty();
    if (rest.substr(0, 2) == "\\\\") return false;  // a share, or a server's list of shares: not a drive
    if (rest.substr(0, 1) == "\\") return FoldedParts(rest).empty();  // the root of the current drive
    return false;
}

namespace {

// A path that the current folder completes: neither "X:..." nor anything that starts with a separator.
bool IsRelative(std::string_view path) {
    const bool drive = path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':';
    return !drive && !path.starts_with('\\') && !path.starts_with('/');
}

}  // namespace

FolderCheck CheckInstallFolder(std::string_view typed, std::string_view base_folder) {
    std::string text = TrimControl(typed);
    if (text.empty()) return {FolderVerdict::Empty, std::string(typed)};
    if (text.back() != '\\') text += '\\';
    if (EditLength(text) <= 3 || NamesDriveRoot(text)) return {FolderVerdict::Root, text};
    if (!base_folder.empty() && IsRelative(text)) {
        std::string full(base_folder);
        if (full.back() != '\\' && full.back() != '/') full += '\\';
        if (NamesDriveRoot(full + text)) return {FolderVerdict::Root, text};
    }
    return {FolderVerdict::Accepted, text};
}

std::vector<std::string> PrepareInstallFolder(const std::string& target, platform::FileSystem& files) {
    // A folder that cannot be made here is reported by the installation's own folder steps.
    std::vector<std::string> created;
    for (const std::string& folder : {target, target + "Settings\\"})
        if (!files.FolderExists(folder) && files.CreateFolder(folder)) created.push_back(folder);
    return created;
}

}  // namespace holter::installation
