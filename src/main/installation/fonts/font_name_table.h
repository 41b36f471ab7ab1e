#pragma once
// The full name of a TrueType or OpenType font, read from the font file's own `name` table.
#include <string>
#include <string_view>

namespace holter::installation {

// The font's full name (name ID 4) as UTF-8: the Windows entry (platform 3, UTF-16BE) for US English
// (language 0x0409) when there is one, else the first other Windows entry, else a Macintosh Roman entry
// (platform 1, encoding 0). For a collection (.ttc) the first font counts. Empty when the bytes hold
// no such name or are not a well-formed font: every offset and length is checked against the data.
std::string TrueTypeFullName(std::string_view font_file_bytes);

}  // namespace holter::installation
