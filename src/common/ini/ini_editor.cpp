#include "common/ini/ini_editor.h"

#include <stdexcept>

#include "common/ini/ini_document.h"
#include "platform/file_system.h"

namespace holter::common::ini {

namespace {

bool has_forbidden_unit(std::u16string_view text) {
    return text.find_first_of(std::u16string_view(u"\r\n\0", 3)) != std::u16string_view::npos;
}

// `what`: "раздела" or "ключа", as the messages need it.
void check_name(std::u16string_view name, const char* what) {
    if (name.empty()) throw std::invalid_argument(std::string("пустое имя ") + what);
    if (trim_profile_spaces(name).size() != name.size())
        throw std::invalid_argument(std::string("пробелы вокруг имени ") + what);
    if (has_forbidden_unit(name))
        throw std::invalid_argument(std::string("перевод строки или символ NUL в имени ") + what);
}

std::string encoded(std::u16string_view text, FileEncoding encoding) {
    std::optional<std::string> bytes = encode(text, encoding);
    if (!bytes)
        throw std::invalid_argument("в тексте \"" + utf16_to_utf8(text) +
                                    "\" есть символы, которых нет в кодовой странице файла (Windows-1251)");
    return *bytes;
}

// The line break this file uses: that of its first line that has one, else CRLF.
std::u16string line_break_of(const IniDocument& document, std::string_view bytes) {
    for (const IniLine& line : document.lines) {
        if (line.end == line.content_end) continue;
        return decode(bytes.substr(line.content_end, line.end - line.content_end), document.encoding);
    }
    return u"\r\n";
}

}  // namespace

std::string set_ini_value(std::string_view bytes, std::string_view section, std::string_view key,
                          std::string_view value) {
    const std::u16string section_units = utf8_to_utf16(section), key_units = utf8_to_utf16(key),
                         value_units = utf8_to_utf16(value);
    check_name(section_units, "раздела");
    check_name(key_units, "ключа");
    if (key_units.find(u'=') != std::u16string::npos) throw std::invalid_argument("знак \"=\" в имени ключа");
    if (key_units.front() == u'[') throw std::invalid_argument("имя ключа начинается с \"[\"");
    if (has_forbidden_unit(value_units)) throw std::invalid_argument("перевод строки или символ NUL в значении");

    const IniDocument document = parse_document(bytes);
    const FileEncoding encoding = document.encoding;
    const std::u16string line_break = line_break_of(document, bytes);
    std::string result(bytes);

    // The first section of that name, as a reader finds it: [header, end) over line indexes.
    std::size_t header = document.lines.size(), section_end = document.lines.size();
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        const IniLine& line = document.lines[i];
        if (line.kind != IniLine::Kind::Section) continue;
        if (header == document.lines.size()) {
            if (equal_ignoring_case(line.name, section_units)) header = i;
        } else {
            section_end = i;
            break;
        }
    }

    if (header == document.lines.size()) {
        // No such section: append it, after a line break when the last line has none.
        std::u16string addition;
        if (!document.lines.empty() && document.lines.back().end == document.lines.back().content_end)
            addition += line_break;
        addition += u"[" + section_units + u"]" + line_break + key_units + u"=" + value_units + line_break;
        result.insert(document.text_end, encoded(addition, encoding));
        return result;
    }

    for (std::size_t i = header + 1; i < section_end; ++i) {
        const IniLine& line = document.lines[i];
        if (line.kind != IniLine::Kind::Key || !equal_ignoring_case(line.name, key_units)) continue;
        if (line.has_value) {
            // Only the stored value changes; the name, the blanks around "=" and the line end stay.
            result.replace(line.value_begin, line.value_end - line.value_begin, encoded(value_units, encoding));
        } else {
            // A key without "=": its name stays, "=" and the value follow it (before blanks and "\r").
            result.insert(line.value_end, encoded(u"=" + value_units, encoding));
        }
        return result;
    }

    // No such key: after the section's last non-blank line (its header when it has none).
    std::size_t last = header;
    for (std::size_t i = header + 1; i < section_end; ++i)
        if (document.lines[i].kind != IniLine::Kind::Blank) last = i;
    const IniLine& after = document.lines[last];
    const std::u16string line_text = key_units + u"=" + value_units;
    if (after.end == after.content_end)  // the file's last line, without a line break
        result.insert(after.end, encoded(line_break + line_text, encoding));
    else
        result.insert(after.end, encoded(line_text + line_break, encoding));
    return result;
}

IniEditor::IniEditor(platform::FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {
    if (!files_.FileExists(path_)) return;
    std::optional<std::string> bytes = files_.ReadWholeFile(path_);
    if (!bytes) throw std::runtime_error("Не удалось прочитать файл настроек " + path_);
    bytes_ = std::move(*bytes);
}

void IniEditor::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    try {
        bytes_ = set_ini_value(bytes_, section, key, value);
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error("Не удалось записать ключ " + std::string(key) + " в раздел [" + std::string(section) +
                                 "] файла " + path_ + ": " + error.what());
    }
}

void IniEditor::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void IniEditor::UpdateFile() {
    files_.ReplaceWholeFile(path_, bytes_);
}

}  // namespace holter::common::ini
