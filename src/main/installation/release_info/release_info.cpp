#include "main/installation/release_info/release_info.h"

#include <charconv>
#include <stdexcept>

#include "main/installation/release_info/xml_file_encoding.h"

namespace holter::installation {

namespace {

constexpr int KnownReleaseFileVersion = 1;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void record_level(const std::string& path, const std::string& Level, platform::FileSystem& files,
                  platform::XmlDocument& document) {
    // The file's own bytes tell how the new text is to be encoded; an encoding that cannot be written is
    // refused here, before anything changes.
    const std::optional<std::string> original = files.ReadWholeFile(path);
    if (!original) throw std::runtime_error("не удалось прочитать файл " + path);
    const XmlFileForm form = xml_file_form(*original);
    document.Load(path);
    if (!document.SelectElement("/ROOT")) throw std::runtime_error("в документе нет элемента ROOT");
    const auto version_text = document.ChildValue("Version");
    const int version = version_text ? ReleaseFileNumber(*version_text) : 0;
    if (version != KnownReleaseFileVersion) throw std::runtime_error("неизвестная версия файла сведений о выпуске");
    if (!document.SetChildValue("Level", Level)) throw std::runtime_error("в элементе ROOT нет элемента Level");
    // Written by the installer, not by the DOM: the DOM's own save can cut the file on a full disk and
    // still report success, and Wine's writes UTF-8 under any declared encoding.
    files.ReplaceWholeFile(path, xml_file_bytes(document.DocumentText(), form));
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
    if (begin == end || (*begin == '-' && text[first] == '+') || error != std::errc() || stop != end)
        throw std::runtime_error("'" + text + "' не является целым числом");
    return value;
}

void UpdateReleaseLevel(const std::string& Folder, const std::string& Level, platform::FileSystem& files,
                        platform::XmlDocument& document) {
    const std::string path = Folder + "ReleaseInfo";
    if (!files.FileExists(path)) throw std::runtime_error("Нет файла сведений о выпуске " + path);
    try {
        record_level(path, Level, files, document);
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("Не удалось получить сведения о выпуске, ошибка: ") + error.what());
    }
}

}  // namespace holter::installation
