// Fuzz target: any bytes as an INI file. The reader must not crash or hang, every returned text must be
// at most 2047 characters of valid UTF-8, and the number readers must accept only what they can read back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ini/ini_document.h"
#include "common/ini/ini_reader.h"
#include "fuzz_check.h"

namespace ini = holter::common::ini;

namespace {

void check_text(const std::string& text) {
    const std::u16string units = ini::utf8_to_utf16(text);
    FUZZ_CHECK(units.size() <= ini::kMaxValueUnits);
    FUZZ_CHECK(ini::utf16_to_utf8(units) == text);  // valid UTF-8 round-trips
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ini::IniReader reader(bytes);
    const ini::IniDocument document = ini::parse_document(bytes);

    std::string section = "options";
    int lookups = 0;
    for (const ini::IniLine& line : document.lines) {
        FUZZ_CHECK(line.begin <= line.content_end && line.content_end <= line.end && line.end <= size);
        if (line.kind == ini::IniLine::Kind::Section) section = ini::utf16_to_utf8(line.name);
        if (line.kind != ini::IniLine::Kind::Key || ++lookups > 64) continue;
        const std::string key = ini::utf16_to_utf8(line.name);
        const std::string text = reader.ReadString(section, key, "default  ");
        check_text(text);
        if (const auto number = ini::parse_integer(text)) FUZZ_CHECK(reader.ReadInteger(section, key, 0) == *number);
        if (const auto real = ini::parse_real(text)) FUZZ_CHECK(reader.ReadFloat(section, key, 0.0) == *real);
        reader.ReadBool(section, key, true);
    }
    check_text(reader.ReadString("options", "LanguageSetting", std::string(3000, 'x')));
    ini::parse_integer(bytes);
    ini::parse_real(bytes);
    return 0;
}
