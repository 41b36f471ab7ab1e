#pragma once
// The lines of an INI file as the Windows profile functions split and read them, with the byte range of
// each line in the file so that an editor can change one line and leave every other byte as it was.
//
// The rules (checked against GetPrivateProfileStringW by the differential test):
// - lines end at "\r\n", "\r" or "\n"; blanks (ASCII white space and Ctrl-Z) around a line are not part
//   of it; a no-break space is not a blank;
// - a line whose first non-blank character is "[" and that holds a "]" is a section header; the name is
//   what stands between the "[" and the last "]", without blanks around it;
// - any other non-blank line is a key line: the name is the text before the first "=" without blanks
//   around it, the value the text after it without blanks around it; a line without "=" is a key without
//   a value (looking it up gives the default). Lines starting with ";" are no exception;
// - a NUL character ends a name or a value;
// - lines before the first section header belong to a section without a name, which no lookup reaches.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/ini/ini_text.h"

namespace holter::common::ini {

struct IniLine {
    enum class Kind { Blank, Section, Key };

    Kind kind = Kind::Blank;
    std::size_t begin = 0;        // byte offset of the line's first byte
    std::size_t content_end = 0;  // byte offset of its line break (or of the end of the text)
    std::size_t end = 0;          // byte offset just after its line break
    std::u16string name;          // section or key name
    bool has_value = false;       // a key line with "="
    std::u16string value;         // a key line's value as stored (quotes included)
    // Byte offsets of the stored value in the line; for a key line without "=" both are where "=" and a
    // value would go: after the name, before the blanks that end the line.
    std::size_t value_begin = 0;
    std::size_t value_end = 0;
};

struct IniDocument {
    FileEncoding encoding = FileEncoding::Ansi;
    std::size_t bom_size = 0;
    std::size_t text_end = 0;  // bytes that belong to lines (an odd last byte of UTF-16 does not)
    std::vector<IniLine> lines;
};

IniDocument parse_document(std::string_view bytes);

}  // namespace holter::common::ini
