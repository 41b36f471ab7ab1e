#include "common/ini/ini_document.h"

namespace holter::common::ini {

namespace {

std::u16string up_to_nul(std::u16string_view text) {
    return std::u16string(text.substr(0, text.find(u'\0')));
}

// Fills in one line's kind, name and value. `units` is the line without its "\n"; `offset_of` turns a unit
// position in the line into the byte offset in the file.
template <typename OffsetOf>
void parse_line(IniLine& line, std::u16string_view units, OffsetOf offset_of) {
    std::size_t start = 0, stop = units.size();
    while (start < stop && is_profile_space(units[start])) ++start;
    if (start == stop) return;  // blank

    if (units[start] == u'[') {
        const std::size_t close = units.rfind(u']');
        if (close != std::u16string_view::npos && close > start) {
            line.kind = IniLine::Kind::Section;
            line.name = up_to_nul(trim_profile_spaces(units.substr(start + 1, close - start - 1)));
            return;
        }
    }

    while (stop > start && is_profile_space(units[stop - 1])) --stop;
    line.kind = IniLine::Kind::Key;
    const std::size_t equals = units.substr(0, stop).find(u'=', start);
    if (equals == std::u16string_view::npos) {
        line.name = up_to_nul(units.substr(start, stop - start));
        line.value_begin = line.value_end = offset_of(stop);
        return;
    }
    std::size_t name_end = equals;
    while (name_end > start && is_profile_space(units[name_end - 1])) --name_end;
    std::size_t value_start = equals + 1;
    while (value_start < stop && is_profile_space(units[value_start])) ++value_start;
    line.name = up_to_nul(units.substr(start, name_end - start));
    line.has_value = true;
    line.value = up_to_nul(units.substr(value_start, stop - value_start));
    line.value_begin = offset_of(value_start);
    line.value_end = offset_of(stop);
}

}  // namespace

IniDocument parse_document(std::string_view bytes) {
    IniDocument document;
    const DetectedEncoding detected = detect_encoding(bytes);
    document.encoding = detected.encoding;
    document.bom_size = detected.bom_size;
    const std::string_view body = bytes.substr(detected.bom_size);

    // "\r" and "\n" are one code unit in every encoding here, and no other character's bytes contain
    // theirs at a unit boundary, so lines can be split on the decoded units and mapped back to bytes.
    // A line ends at "\r\n", "\r" or "\n".
    std::vector<std::size_t> offsets;
    const std::u16string units = decode(body, document.encoding, &offsets);
    document.text_end = document.bom_size + offsets.back();
    const auto byte_at = [&](std::size_t unit) { return document.bom_size + offsets[unit]; };

    std::size_t start = 0;
    while (start < units.size()) {
        std::size_t newline = units.find_first_of(u"\r\n", start);
        const bool has_newline = newline != std::u16string::npos;
        if (!has_newline) newline = units.size();
        std::size_t next = newline;
        if (has_newline) next += units[newline] == u'\r' && newline + 1 < units.size() && units[newline + 1] == u'\n' ? 2 : 1;
        IniLine line;
        line.begin = byte_at(start);
        line.content_end = byte_at(newline);
        line.end = byte_at(next);
        parse_line(line, std::u16string_view(units).substr(start, newline - start),
                   [&](std::size_t unit) { return byte_at(start + unit); });
        document.lines.push_back(std::move(line));
        start = next;
    }
    return document;
}

}  // namespace holter::common::ini
