#include "main/wizard/folder_page.h"

namespace holter::main {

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

}  // namespace

FolderCheck CheckInstallFolder(std::string_view typed) {
    std::string text = TrimControl(typed);
    if (text.empty()) return {FolderVerdict::Empty, std::string(typed)};
    if (text.back() != '\\') text += '\\';
    if (EditLength(text) <= 3) return {FolderVerdict::Root, text};
    return {FolderVerdict::Accepted, text};
}

void PrepareInstallFolder(const std::string& target, platform::FileSystem& files) {
    if (!files.folder_exists(target)) files.create_folder(target);
    const std::string settings = target + "Settings\\";
    if (!files.folder_exists(settings)) files.create_folder(settings);
}

}  // namespace holter::main
