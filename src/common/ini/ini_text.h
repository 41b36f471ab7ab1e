#pragma once
// Text of INI files as the Windows profile functions see it: the file's encoding (told by its byte-order
// mark, otherwise the ANSI code page, which is 1251 on the clinics' Russian Windows), UTF-16 code units
// as the unit of every rule, and names compared without regard to letter case.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace holter::common::ini {

enum class FileEncoding {
    Ansi,     // no byte-order mark: Windows-1251
    Utf8,     // EF BB BF
    Utf16Le,  // FF FE
    Utf16Be,  // FE FF: the profile functions read and write such a file as big-endian UTF-16
};

struct DetectedEncoding {
    FileEncoding encoding;
    std::size_t bom_size;  // bytes of the byte-order mark at the start of the file
};

DetectedEncoding detect_encoding(std::string_view bytes);

// Bytes in `encoding` (without the byte-order mark) as UTF-16 code units. Windows-1251 maps every byte;
// malformed UTF-8 gives U+FFFD; an odd last byte of UTF-16 is ignored.
// With `offsets`, also the byte offset (in `bytes`) where each unit's character starts, plus one entry
// for the end: offsets->size() == result.size() + 1.
std::u16string decode(std::string_view bytes, FileEncoding encoding, std::vector<std::size_t>* offsets = nullptr);

// Code units in `encoding`; nothing when a character has no form in it (Windows-1251 has 255 of them).
std::optional<std::string> encode(std::u16string_view text, FileEncoding encoding);

// The line break as it is in the encoding: "\n" or "\r\n" encoded.
std::string encode_ascii(std::string_view ascii, FileEncoding encoding);

// UTF-8 <-> UTF-16. Unpaired surrogates and malformed UTF-8 become U+FFFD.
std::u16string utf8_to_utf16(std::string_view utf8, std::vector<std::size_t>* offsets = nullptr);
std::string utf16_to_utf8(std::u16string_view utf16);

// Blanks as the profile functions skip them around names and values: ASCII white space and Ctrl-Z (0x1A).
bool is_profile_space(char16_t unit);

// Upper case of one code unit for Latin, Latin-1 and Cyrillic letters; other units are returned as they are.
char16_t upper_case(char16_t unit);
bool equal_ignoring_case(std::u16string_view a, std::u16string_view b);

// `text` without profile blanks at both ends.
std::u16string_view trim_profile_spaces(std::u16string_view text);

}  // namespace holter::common::ini
