/*
 * Finds a font file's full name in its name table without trusting any offset or length in the
 * data. A bounds-checked big-endian Reader backs every read. font_offset locates the table
 * directory (the first font's, for a collection), name_table returns the name table's slice, and
 * TrueTypeFullName walks its records, decoding UTF-16BE or Mac Roman text. A Windows US English
 * name wins over any other Windows name, which wins over a Mac Roman one. Any malformed structure
 * gives an empty string.
 */
#include "main/installation/fonts/font_name_table.h"

#include <cstdint>
#include <optional>

namespace holter::installation {

namespace {

constexpr std::uint16_t FullNameId = 4;
constexpr std::uint16_t WindowsPlatform = 3;
constexpr std::uint16_t MacintoshPlatform = 1;
constexpr std::uint16_t MacintoshRoman = 0;
constexpr std::uint16_t UsEnglish = 0x0409;

// Big-endian reads that fail instead of running past the data.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::optional<std::uint16_t> u16(size_t at) const {
        // Comparing `at` with the size first keeps `size - at` from underflowing. Then two bytes
        // must remain. Example: with size 5, at 4 leaves 1 byte and gives nullopt.
        if (at > bytes_.size() || bytes_.size() - at < 2) return std::nullopt;
        return static_cast<std::uint16_t>(byte(at) << 8 | byte(at + 1));
    }
    std::optional<std::uint32_t> u32(size_t at) const {
        // Both halves go through u16, so a read starting three bytes before the end fails on the
        // low half.
        const auto high = u16(at), low = u16(at + 2);
        if (!high || !low) return std::nullopt;
        return std::uint32_t{*high} << 16 | *low;
    }
    std::optional<std::string_view> slice(size_t at, size_t length) const {
        // Uses the same underflow-safe test as u16; a zero length exactly at the end yields an
        // empty view.
        if (at > bytes_.size() || bytes_.size() - at < length) return std::nullopt;
        return bytes_.substr(at, length);
    }

private:
    unsigned byte(size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
    std::string_view bytes_;
};

// Chooses 1 to 4 bytes by code point range. Example: 0xE9 becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80 |
// 0x29).
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16BE to UTF-8; empty for an odd length or a broken surrogate pair.
std::string from_utf16be(std::string_view text) {
    // An odd byte count cannot be UTF-16, so the whole name is rejected rather than cut short.
    if (text.size() % 2) return {};
    std::string out;
    const Reader reader(text);
    for (size_t i = 0; i < text.size(); i += 2) {
        // Dereferencing is valid because i is even and below the even size, so two bytes always
        // remain.
        char32_t c = *reader.u16(i);
        if (c >= 0xD800 && c <= 0xDBFF) {
            const auto low = reader.u16(i + 2);
            if (!low || *low < 0xDC00 || *low > 0xDFFF) return {};
            // Example: 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            // The extra `i += 2` skips the low half.
            c = 0x10000 + ((c - 0xD800) << 10) + (*low - 0xDC00);
            i += 2;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return {};
        }
        // A NUL ends the name early, and anything after it is ignored.
        if (c == 0) break;
        append_utf8(out, c);
    }
    return out;
}

// Mac OS Roman, the characters 0x80 to 0xFF.
constexpr char16_t MacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

std::string from_mac_roman(std::string_view text) {
    std::string out;
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if (c == 0) break;
        // Bytes below 0x80 pass through unchanged; the upper half is looked up in the table at
        // index c - 0x80.
        append_utf8(out, c < 0x80 ? char32_t{c} : char32_t{MacRomanHigh[c - 0x80]});
    }
    return out;
}

// Offset of the font's table directory: 0 for a single font, the first font's for a collection.
std::optional<size_t> font_offset(const Reader& reader) {
    const auto tag = reader.u32(0);
    if (!tag) return std::nullopt;
    if (*tag == 0x74746366) {  // "ttcf"
        // For a collection, the font count is at 8 and the first font's offset at 12. An empty
        // collection is refused. The offset itself is checked only by the later Reader calls.
        const auto first = reader.u32(12);
        const auto count = reader.u32(8);
        if (!first || !count || *count == 0) return std::nullopt;
        return *first;
    }
    if (*tag == 0x00010000 || *tag == 0x74727565 || *tag == 0x4F54544F) return 0;  // TrueType, "true", "OTTO"
    return std::nullopt;
}

std::optional<std::string_view> name_table(const Reader& reader) {
    const auto base = font_offset(reader);
    if (!base) return std::nullopt;
    const auto table_count = reader.u16(*base + 4);
    if (!table_count) return std::nullopt;
    // Directory records are 16 bytes each after a 12-byte header, with the tag at 0, offset at 8
    // and length at 12. A truncated directory ends the search with nothing.
    for (size_t i = 0; i < *table_count; ++i) {
        const size_t record = *base + 12 + i * 16;
        const auto tag = reader.u32(record);
        const auto offset = reader.u32(record + 8);
        const auto length = reader.u32(record + 12);
        if (!tag || !offset || !length) return std::nullopt;
        // The table's offset counts from the start of the file, not from the font's directory. A
        // slice past the data gives nullopt.
        if (*tag == 0x6E616D65) return reader.slice(*offset, *length);  // "name"
    }
    return std::nullopt;
}

}  // namespace

std::string TrueTypeFullName(std::string_view font_file_bytes) {
    const auto table = name_table(Reader(font_file_bytes));
    if (!table) return {};
    const Reader names(*table);
    const auto count = names.u16(2);
    const auto storage = names.u16(4);
    if (!count || !storage) return {};

    std::string english, other_windows, macintosh;
    for (size_t i = 0; i < *count; ++i) {
        // Name records are 12 bytes each after a 6-byte header whose count is at 2 and storage
        // offset at 4.
        const size_t record = 6 + i * 12;
        const auto platform = names.u16(record), encoding = names.u16(record + 2), language = names.u16(record + 4),
                   name_id = names.u16(record + 6), length = names.u16(record + 8), offset = names.u16(record + 10);
        // The offset is the record's last field, so having it proves the other five fields were
        // read and may be dereferenced.
        if (!offset) return {};  // the record runs past the table
        if (*name_id != FullNameId) continue;
        // A string running past the table is skipped, not fatal, so another record can still
        // supply the name.
        const auto text = names.slice(size_t{*storage} + *offset, *length);
        if (!text) continue;
        if (*platform == WindowsPlatform) {
            const std::string name = from_utf16be(*text);
            // A Windows string that fails to decode is skipped for the same reason. Only the first
            // name of each kind is kept.
            if (name.empty()) continue;
            if (*language == UsEnglish && english.empty()) english = name;
            else if (other_windows.empty()) other_windows = name;
        } else if (*platform == MacintoshPlatform && *encoding == MacintoshRoman && macintosh.empty()) {
            // Only Mac Roman-encoded Macintosh names are decoded; other Macintosh encodings are
            // ignored.
            macintosh = from_mac_roman(*text);
        }
    }
    if (!english.empty()) return english;
    if (!other_windows.empty()) return other_windows;
    return macintosh;
}

}  // namespace holter::installation
