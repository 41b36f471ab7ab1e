// Fuzz target: input is section NUL key NUL value NUL file-bytes. Writing one key must not crash, the key
// must read back as written, and no other line may change: the bytes outside one line stay, and every
// other section and key reads as before.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ini/ini_document.h"
#include "common/ini/ini_editor.h"
#include "common/ini/ini_reader.h"
#include "fuzz_check.h"

namespace ini = holter::common::ini;

namespace {

std::string_view next_field(std::string_view& input) {
    const std::size_t end = input.find('\0');
    const std::string_view field = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    return field;
}

// The changed bytes of `before` (between the common prefix and suffix, widened to whole code units)
// must hold no line break: only one line was touched, or lines were only added.
void check_one_line_changed(const std::string& before, const std::string& after) {
    const ini::DetectedEncoding detected = ini::detect_encoding(before);
    const bool utf16 =
        detected.encoding == ini::FileEncoding::Utf16Le || detected.encoding == ini::FileEncoding::Utf16Be;
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
    // The common prefix ends at a code unit's start before the suffix is sought: a unit whose first byte
    // alone is common (the 00 of a big-endian line break before an insertion) belongs to the suffix.
    if (utf16) prefix = prefix < detected.bom_size ? 0 : prefix - (prefix - detected.bom_size) % 2;
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    std::size_t begin = prefix, end = before.size() - suffix;
    if (utf16) {
        if (end > detected.bom_size && (end - detected.bom_size) % 2) ++end;
        if (end > before.size()) end = before.size();
        begin = std::min(begin, end);
    }
    if (begin >= end) return;
    const std::string_view body = std::string_view(before).substr(detected.bom_size);
    const std::size_t from = begin < detected.bom_size ? 0 : begin - detected.bom_size;
    const std::size_t to = end < detected.bom_size ? 0 : end - detected.bom_size;
    const std::u16string middle = ini::decode(body.substr(from, to - from), detected.encoding);
    FUZZ_CHECK(middle.find_first_of(u"\r\n") == std::u16string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string section(next_field(input)), key(next_field(input)), value(next_field(input));
    const std::string before(input);

    std::string after;
    try {
        after = ini::set_ini_value(before, section, key, value);
    } catch (const std::invalid_argument&) {
        return 0;  // refused names and values change nothing
    }

    // The key reads back as the value would read on a line of its own.
    const ini::IniReader old_reader(before), new_reader(after);
    const std::string expected = ini::IniReader("\xEF\xBB\xBF[s]\nk=" + value + "\n").ReadString("s", "k", "?");
    FUZZ_CHECK(new_reader.ReadString(section, key, "<missing>") == expected);
    FUZZ_CHECK(ini::detect_encoding(after).encoding == ini::detect_encoding(before).encoding);

    check_one_line_changed(before, after);

    // Every other section and key reads as before.
    const std::u16string wanted_section = ini::utf8_to_utf16(section), wanted_key = ini::utf8_to_utf16(key);
    std::vector<std::u16string> sections, keys;
    for (const ini::IniLine& line : ini::parse_document(before).lines) {
        if (line.kind == ini::IniLine::Kind::Section && sections.size() < 32) sections.push_back(line.name);
        if (line.kind == ini::IniLine::Kind::Key && keys.size() < 32) keys.push_back(line.name);
    }
    for (const std::u16string& s : sections) {
        for (const std::u16string& k : keys) {
            // Names are looked up as the reader sees them: through UTF-8 (a lone surrogate becomes U+FFFD, as
            // an invalid written name does) and without blanks around them (a stored name may keep some
            // before a NUL).
            const std::string s8 = ini::utf16_to_utf8(s), k8 = ini::utf16_to_utf8(k);
            if (ini::equal_ignoring_case(ini::trim_profile_spaces(ini::utf8_to_utf16(s8)), wanted_section) &&
                ini::equal_ignoring_case(ini::trim_profile_spaces(ini::utf8_to_utf16(k8)), wanted_key))
                continue;
            FUZZ_CHECK(old_reader.ReadString(s8, k8, "<missing>") == new_reader.ReadString(s8, k8, "<missing>"));
        }
    }
    return 0;
}
