/*
 * Converts file bytes to UTF-16 code units and back for four encodings (ANSI read as Windows-1251,
 * UTF-8, UTF-16LE and UTF-16BE), and supplies the blank and letter-case rules that names and
 * values are matched by. detect_encoding picks the encoding from a byte-order mark, then decode
 * turns the bytes after the mark into units. When asked, decode also fills an offsets vector: one
 * byte offset per unit plus one closing entry, which lets a parser map unit positions back to file
 * bytes. encode goes the other way and returns nothing when the ANSI code page cannot hold a unit.
 */
#include "common/ini/ini_text.h"

#include <array>

namespace holter::common::ini {

namespace {

// Windows-1251, bytes 0x80..0xFF. 0x98 has no character and maps to U+0098, as Windows' own table does.
constexpr std::array<char16_t, 128> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C,
    0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A,
    0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9,
    0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415,
    0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431,
    0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D,
    0x044E, 0x044F};

// Put in for each malformed UTF-8 sequence and for each lone surrogate.
constexpr char16_t kReplacement = 0xFFFD;

// Units below 0x80 map to themselves; anything else is searched linearly in the 128-entry table. A
// unit missing from the table gives nothing, which makes encode fail for ANSI files.
std::optional<unsigned char> to_cp1251(char16_t unit) {
    if (unit < 0x80) return static_cast<unsigned char>(unit);
    for (std::size_t i = 0; i < kCp1251High.size(); ++i)
        if (kCp1251High[i] == unit) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Takes one scalar value up to 0x10FFFF. Example: U+044F gives 0xC0|0x11 = 0xD1, then 0x80|0x0F =
// 0x8F.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Example: U+1F600 minus 0x10000 is 0xF600; 0xF600>>10 = 0x3D gives 0xD83D and 0xF600&0x3FF =
// 0x200 gives 0xDE00.
void append_utf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

}  // namespace

// A file without one of these marks counts as ANSI, even when its bytes happen to be UTF-8 or
// UTF-16. The returned size is the number of mark bytes that decoding must skip.
DetectedEncoding detect_encoding(std::string_view bytes) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return {FileEncoding::Utf8, 3};
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") return {FileEncoding::Utf16Le, 2};
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") return {FileEncoding::Utf16Be, 2};
    return {FileEncoding::Ansi, 0};
}

// `offsets`, when given, ends with out.size() + 1 entries. Each unit's entry holds the byte offset
// where its character starts, and the last entry holds utf8.size().
std::u16string utf8_to_utf16(std::string_view utf8, std::vector<std::size_t>* offsets) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // Records the start for the first unit this step adds.
        if (offsets) offsets->resize(out.size() + 1, i);  // the unit(s) about to be appended start here
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        // A lead byte outside these ranges (0x80..0xC1, 0xF5..0xFF) keeps length 0, so it becomes
        // one U+FFFD with taken = 1.
        int length = 0;
        char32_t c = 0, minimum = 0;
        if (lead >= 0xC2 && lead <= 0xDF) length = 2, c = lead & 0x1F, minimum = 0x80;
        else if (lead >= 0xE0 && lead <= 0xEF) length = 3, c = lead & 0x0F, minimum = 0x800;
        else if (lead >= 0xF0 && lead <= 0xF4) length = 4, c = lead & 0x07, minimum = 0x10000;
        int taken = 1;
        bool valid = length != 0;
        for (; valid && taken < length; ++taken) {
            if (i + taken >= utf8.size()) {
                valid = false;
                break;
            }
            const auto next = static_cast<unsigned char>(utf8[i + taken]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, values above U+10FFFF and surrogate code points are refused after
        // assembly. Example: E0 80 80 assembles to 0, below 0x800, so all three bytes become one
        // U+FFFD.
        if (valid && (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
        if (valid) {
            append_utf16(out, c);
            i += length;
        } else {
            out += kReplacement;
            // When a continuation byte is missing, taken stops before it, so it is read again as a
            // lead. Example: E0 41 gives U+FFFD and then "A".
            i += taken;  // the malformed part, never the byte that broke it
        }
        // For a surrogate pair the second unit repeats the first one's start; a single unit leaves
        // the vector as it is.
        if (offsets) offsets->resize(out.size(), offsets->back());  // the low surrogate shares its character's start
    }
    if (offsets) offsets->push_back(utf8.size());
    return out;
}

// Only a high surrogate directly followed by a low one is joined; every other surrogate becomes
// U+FFFD, so the output never holds a surrogate code point.
std::string utf16_to_utf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            append_utf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            append_utf8(out, kReplacement);
        } else {
            append_utf8(out, unit);
        }
    }
    return out;
}

// Clears `offsets` and rebuilds it for `bytes` alone; its last entry is where the decoded text
// ends. ANSI decoding maps every byte to one unit and cannot fail.
std::u16string decode(std::string_view bytes, FileEncoding encoding, std::vector<std::size_t>* offsets) {
    std::u16string out;
    if (offsets) offsets->clear();
    switch (encoding) {
    case FileEncoding::Ansi:
        out.reserve(bytes.size());
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            out += b < 0x80 ? static_cast<char16_t>(b) : kCp1251High[b - 0x80];
            if (offsets) offsets->push_back(i);
        }
        if (offsets) offsets->push_back(bytes.size());
        return out;
    case FileEncoding::Utf8:
        return utf8_to_utf16(bytes, offsets);
    case FileEncoding::Utf16Le:
    case FileEncoding::Utf16Be: {
        // The byte that holds the low half of each unit: the first one in little-endian files.
        const std::size_t low = encoding == FileEncoding::Utf16Le ? 0 : 1;
        out.reserve(bytes.size() / 2);
        // An odd last byte is never read. Example: 5 bytes give 2 units and offsets {0, 2, 4}, so
        // the closing entry leaves that byte out of the text.
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            out += static_cast<char16_t>(static_cast<unsigned char>(bytes[i + low]) |
                                         (static_cast<unsigned char>(bytes[i + 1 - low]) << 8));
            if (offsets) offsets->push_back(i);
        }
        if (offsets) offsets->push_back(out.size() * 2);
        return out;
    }
    }
    return out;
}

// Only ANSI can fail. UTF-16 output writes each unit as it is, surrogates included, in the byte
// order of the file.
std::optional<std::string> encode(std::u16string_view text, FileEncoding encoding) {
    std::string out;
    switch (encoding) {
    case FileEncoding::Ansi:
        for (const char16_t unit : text) {
            const auto byte = to_cp1251(unit);
            if (!byte) return std::nullopt;
            out += static_cast<char>(*byte);
        }
        return out;
    case FileEncoding::Utf8:
        return utf16_to_utf8(text);
    case FileEncoding::Utf16Le:
        for (const char16_t unit : text) {
            out += static_cast<char>(unit & 0xFF);
            out += static_cast<char>(unit >> 8);
        }
        return out;
    case FileEncoding::Utf16Be:
        for (const char16_t unit : text) {
            out += static_cast<char>(unit >> 8);
            out += static_cast<char>(unit & 0xFF);
        }
        return out;
    }
    return out;
}

// Each byte is widened to one unit without decoding. For ASCII text encode cannot fail, because
// to_cp1251 passes units below 0x80 through.
std::string encode_ascii(std::string_view ascii, FileEncoding encoding) {
    std::u16string units(ascii.begin(), ascii.end());
    return *encode(units, encoding);
}

// 0x09..0x0D covers tab, line feed, vertical tab, form feed and carriage return.
bool is_profile_space(char16_t unit) {
    // Only these: a no-break space (U+00A0) and the other Unicode blanks are part of names and values.
    return (unit >= 0x09 && unit <= 0x0D) || unit == 0x20 || unit == 0x1A;  // 0x1A: Ctrl-Z, the old end-of-file mark
}

// Fixed ranges, whatever the regional settings say. Example: ё U+0451 minus 0x50 gives Ё U+0401,
// and ґ U+0491 is odd, so it gives U+0490. U+00F7 is skipped, and U+00FF is left as it is because
// the range stops at 0xFE.
char16_t upper_case(char16_t unit) {
    if (unit >= u'a' && unit <= u'z') return unit - 0x20;
    if (unit < 0x80) return unit;
    if (unit >= 0xE0 && unit <= 0xFE && unit != 0xF7) return unit - 0x20;  // Latin-1 letters
    if (unit >= 0x430 && unit <= 0x44F) return unit - 0x20;               // а..я
    if (unit >= 0x450 && unit <= 0x45F) return unit - 0x50;               // ѐ..џ, ё among them
    // Further Cyrillic letters come in pairs, upper case first (Ѣ ѣ, Ґ ґ, ...).
    if (((unit >= 0x460 && unit <= 0x481) || (unit >= 0x48A && unit <= 0x4BF)) && (unit & 1)) return unit - 1;
    return unit;
}

// Texts of different unit counts never match. Units are compared one by one, so characters outside
// upper_case's ranges must be equal exactly.
bool equal_ignoring_case(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper_case(a[i]) != upper_case(b[i])) return false;
    return true;
}

// Returns a view into `text`, so the caller's string must outlive the result.
std::u16string_view trim_profile_spaces(std::u16string_view text) {
    while (!text.empty() && is_profile_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_profile_space(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace holter::common::ini
