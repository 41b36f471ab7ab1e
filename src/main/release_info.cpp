/*
 * Sets the Level value in the release info XML file after checking the file's format, and parses
 * that file's Version text as a whole number. UpdateReleaseLevel first checks that the file
 * exists. record_level then loads it, finds ROOT, requires Version 1, sets Level and saves. Any
 * exception from those steps is rethrown with one shared prefix.
 */
#include "main/release_info.h"

#include <charconv>
#include <stdexcept>

namespace holter::main {

namespace {

constexpr int KnownReleaseFileVersion = 1;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void record_level(const std::string& path, const std::string& Level, platform::XmlDocument& document) {
    document.load(path);
    if (!document.select_element("/ROOT")) throw std::runtime_error("the document has no ROOT element");
    const auto version_text = document.child_value("Version");
    // A missing Version counts as 0, so it fails the version check below like any other unknown
    // version.
    const int version = version_text ? ReleaseFileNumber(*version_text) : 0;
    if (version != KnownReleaseFileVersion) throw std::runtime_error("unknown release file version");
    if (!document.set_child_value("Level", Level)) throw std::runtime_error("ROOT has no Level element");
    document.save(path);
}

}  // namespace

int ReleaseFileNumber(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && is_blank(text[first])) ++first;
    while (last > first && is_blank(text[last - 1])) --last;
    const char* begin = text.data() + first;
    const char* end = text.data() + last;
    if (begin != end && *begin == '+') ++begin;  // "+1" is a whole number too; "+-1" is not
    int value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // begin is dereferenced only when it is not end. Example: for "+-1" the skip leaves "-1",
    // which from_chars would read as -1, so it is refused here because the trimmed text began with
    // a plus. " 42\n" trims to "42" and returns 42.
    if (begin == end || (*begin == '-' && text[first] == '+') || error != std::errc() || stop != end)
        throw std::runtime_error("'" + text + "' is not a valid integer value");
    return value;
}

void UpdateReleaseLevel(const std::string& Folder, const std::string& Level, const platform::FileSystem& files,
                        platform::XmlDocument& document) {
    const std::string path = Folder + "ReleaseInfo";
    if (!files.file_exists(path)) throw std::runtime_error("Release info file does not exist");
    try {
        record_level(path, Level, document);
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("Cannot get release information, error: ") + error.what());
    }
}

}  // namespace holter::main
