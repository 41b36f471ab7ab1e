#include "common/ini/ini_reader.h"

#include <charconv>
#include <cmath>

#include "platform/file_system.h"

namespace holter::common::ini {

namespace {

// What GetPrivateProfileStringW copies into a buffer of kMaxValueUnits + 1 units for a stored value:
// a value that starts and ends with the same quote (and is longer than that one quote) loses both quotes;
// the copy is cut to the buffer; when the cut reached the closing quote it is not removed.
std::u16string returned_value(std::u16string_view value) {
    char16_t quote = 0;
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front()) {
        quote = value.front();
        value.remove_prefix(1);
    }
    std::u16string copy(value.substr(0, kMaxValueUnits));
    if (quote && value.size() <= kMaxValueUnits + 1) copy.pop_back();
    return copy;
}

// The default loses its trailing blanks and then goes through the same copy as a stored value.
std::u16string returned_default(std::string_view default_value) {
    std::u16string text = utf8_to_utf16(default_value);
    while (!text.empty() && text.back() == u' ') text.pop_back();
    return returned_value(text);
}

bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

IniReader::IniReader(std::string_view bytes) {
    const IniDocument document = parse_document(bytes);
    sections_.push_back(Section{});  // keys above the first header
    for (const IniLine& line : document.lines) {
        if (line.kind == IniLine::Kind::Section) {
            sections_.push_back(Section{line.name, {}});
        } else if (line.kind == IniLine::Kind::Key) {
            Key key{line.name, std::nullopt};
            if (line.has_value) key.value = line.value;
            sections_.back().keys.push_back(std::move(key));
        }
    }
}

IniReader IniReader::open(const platform::FileSystem& files, const std::string& path) {
    if (path.empty()) return IniReader();
    const std::optional<std::string> bytes = files.ReadWholeFile(path);  // nothing for a missing file too
    return bytes ? IniReader(*bytes) : IniReader();
}

std::string IniReader::ReadString(std::string_view section, std::string_view key,
                                  std::string_view default_value) const {
    const std::u16string section_units = utf8_to_utf16(section), key_units = utf8_to_utf16(key);
    const std::u16string_view wanted_section = trim_profile_spaces(section_units);
    const std::u16string_view wanted_key = trim_profile_spaces(key_units);
    if (!wanted_section.empty() && !wanted_key.empty()) {
        for (const Section& candidate : sections_) {
            if (candidate.name.empty() || !equal_ignoring_case(candidate.name, wanted_section)) continue;
            // Only the first section of that name is searched, even when the name comes back later.
            for (const Key& entry : candidate.keys) {
                if (!equal_ignoring_case(entry.name, wanted_key)) continue;
                if (entry.value) return utf16_to_utf8(returned_value(*entry.value));
                break;  // a key without "=" hides later keys of the same name and gives the default
            }
            break;
        }
    }
    return utf16_to_utf8(returned_default(default_value));
}

std::int32_t IniReader::ReadInteger(std::string_view section, std::string_view key,
                                    std::int32_t default_value) const {
    return parse_integer(ReadString(section, key, "")).value_or(default_value);
}

bool IniReader::ReadBool(std::string_view section, std::string_view key, bool default_value) const {
    return ReadInteger(section, key, default_value ? 1 : 0) != 0;
}

double IniReader::ReadFloat(std::string_view section, std::string_view key, double default_value) const {
    return parse_real(ReadString(section, key, "")).value_or(default_value);
}

std::optional<std::int32_t> parse_integer(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    bool hex = false;
    if (!text.empty() && text.front() == '$') {
        hex = true;
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        hex = true;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (hex ? !is_hex_digit(c) : !(c >= '0' && c <= '9')) return std::nullopt;
        const unsigned digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        magnitude = magnitude * (hex ? 16 : 10) + digit;
        if (magnitude > 0xFFFFFFFFull) return std::nullopt;
    }
    if (hex) {
        const auto bits = static_cast<std::uint32_t>(negative ? 0u - static_cast<std::uint32_t>(magnitude)
                                                              : static_cast<std::uint32_t>(magnitude));
        return static_cast<std::int32_t>(bits);
    }
    if (negative ? magnitude > 0x80000000ull : magnitude > 0x7FFFFFFFull) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                              : static_cast<std::int64_t>(magnitude));
}

std::optional<double> parse_real(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Check the form first: from_chars alone would also take "inf", "nan" and a prefix of "1,5".
    std::size_t i = 0, digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponent_start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == exponent_start) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

}  // namespace holter::common::ini
