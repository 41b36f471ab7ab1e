#pragma once
// Reading INI files the way the suite's programs read them: a Delphi-style TIniFile over the Windows
// profile functions (GetPrivateProfileStringW with a 2048-character buffer). The file is read once into
// memory and never written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ini/ini_document.h"

namespace holter::platform {
class FileSystem;
}

namespace holter::common::ini {

// The longest text a lookup returns, in UTF-16 code units (the buffer of 2048 less its terminating NUL).
inline constexpr std::size_t kMaxValueUnits = 2047;

class IniReader {
public:
    // A reader of no file: every lookup gives its default.
    IniReader() = default;
    // The file's bytes as they are on disk (with or without a byte-order mark).
    explicit IniReader(std::string_view bytes);
    // The file at `path`; a missing or unreadable file (or an empty path) reads as no file.
    static IniReader open(const platform::FileSystem& files, const std::string& path);

    // The value of the first key named `key` in the first section named `section` (both without regard
    // to letter case), with one pair of enclosing quotes (" or ') removed and cut to 2047 characters;
    // when there is no such key or the key has no "=", `default_value` without its trailing blanks, and
    // then with quotes and length treated the same way.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view default_value) const;
    // ReadString(section, key, "") read as an integer (parse_integer); `default_value` when it is none.
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t default_value) const;
    // ReadInteger with the default 1 for true and 0 for false; true when the result is not 0.
    bool ReadBool(std::string_view section, std::string_view key, bool default_value) const;
    // ReadString(section, key, "") read as a real (parse_real); `default_value` when empty or not a real.
    double ReadFloat(std::string_view section, std::string_view key, double default_value) const;

private:
    struct Key {
        std::u16string name;
        std::optional<std::u16string> value;
    };
    struct Section {
        std::u16string name;
        std::vector<Key> keys;
    };
    std::vector<Section> sections_;
};

// An integer as the suite's programs accept it: optional leading blanks, an optional sign, then decimal
// digits, or hexadecimal digits after "$", "0x" or "0X"; nothing after it. Decimal values must fit 32 bits
// with their sign; hexadecimal ones may use all 32 bits ($FFFFFFFF is -1).
std::optional<std::int32_t> parse_integer(std::string_view text);

// A real with "." as its decimal separator, whatever the regional settings say: optional blanks around it,
// an optional sign, digits with at most one ".", at least one digit, an optional exponent (e or E, optional
// sign, digits). "1,5", "1 000", "inf" and values out of the range of a double are not reals.
std::optional<double> parse_real(std::string_view text);

}  // namespace holter::common::ini
