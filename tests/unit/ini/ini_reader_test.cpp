// The INI reader follows the Windows profile functions as a Delphi-style TIniFile uses them.
#include <gtest/gtest.h>

#include <string>

#include "common/ini/ini_reader.h"
#include "fakes/fake_file_system.h"

using holter::common::ini::IniReader;
using holter::common::ini::parse_integer;
using holter::common::ini::parse_real;

namespace {

// One lookup: raw file bytes, the asked names, the fallback and the expected result. The expected
// text is UTF-8 whatever the file's encoding, as the Windows-1251 and UTF-16 rows show.
struct LookupCase {
    const char* what;
    std::string file;
    const char* section;
    const char* key;
    const char* fallback;
    std::string expected;
};

// Same byte layout as the editor test's helper, always with the FF FE mark.
std::string utf16le(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    return bytes;
}

std::string utf16be(const std::u16string& text) {
    std::string bytes = "\xFE\xFF";
    for (char16_t unit : text) bytes += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
    return bytes;
}

}  // namespace

// The rules under test: names match regardless of letter case, Cyrillic included. Space, tab and
// Ctrl-Z are trimmed, but a no-break space is not. Only the first section of a name is searched,
// and within it the first matching key line wins. A key line without '=' matches, gives the
// default and hides later lines. One pair of matching quotes is removed.
TEST(IniReader, FindsValuesAsTheProfileFunctionsDo) {
    // [A] and [a] are one name apart from letter case, so only the first is searched. "a" finds
    // "first", and "only", which exists just in the later [a], gives the default.
    const std::string two_sections = "[A]\r\nk=first\r\n[B]\r\nk=other\r\n[a]\r\nk=second\r\nonly=later\r\n";
    const LookupCase cases[] = {
        {"names ignore letter case", "[Options]\r\nFilterType=5\r\n", "OPTIONS", "filtertype", "d", "5"},
        {"Cyrillic names ignore letter case", "[\xD0\xE0\xE7\xE4\xE5\xEB]\r\n\xCA\xEB\xFE\xF7=\xE4\xE0\r\n", "РАЗДЕЛ",
         "ключ", "d", "да"},
        {"blanks around = and the value", "[s]\r\n  key \t=   some value  \r\n", "s", "key", "d", "some value"},
        {"blanks around the asked names", "[s]\r\nkey=v\r\n", " s ", "\tkey ", "d", "v"},
        {"first of duplicate keys", "[s]\nk=1\nK=2\n", "s", "k", "d", "1"},
        {"only the first of duplicate sections", two_sections, "a", "k", "d", "first"},
        {"a later section of the same name is not searched", two_sections, "A", "only", "d", "d"},
        {"key without = gives the default", "[s]\r\nflag\r\n", "s", "flag", "dflt", "dflt"},
        {"key without = hides a later one", "[s]\r\nflag\r\nflag=1\r\n", "s", "flag", "dflt", "dflt"},
        {"empty value is empty, not the default", "[s]\r\nk=\r\n", "s", "k", "dflt", ""},
        {"double quotes are removed", "[s]\r\nk=\"a b\"\r\n", "s", "k", "d", "a b"},
        {"single quotes are removed", "[s]\r\nk='a b'\r\n", "s", "k", "d", "a b"},
        {"only one pair of quotes", "[s]\r\nk=\"\"x\"\"\r\n", "s", "k", "d", "\"x\""},
        {"unmatched quotes stay", "[s]\r\nk=\"a'\r\n", "s", "k", "d", "\"a'"},
        {"a lone quote stays", "[s]\r\nk=\"\r\n", "s", "k", "d", "\""},
        {"blanks inside quotes stay", "[s]\r\nk=\"  a  \"\r\n", "s", "k", "d", "  a  "},
        {"a comment line is a key of its own", "[s]\r\n;k=1\r\nk=2\r\n", "s", "k", "d", "2"},
        {"LF line ends", "[s]\nk=v\nj=w\n", "s", "j", "d", "w"},
        {"no final line break", "[s]\r\nk=v", "s", "k", "d", "v"},
        {"first = splits", "[s]\r\nk=a=b\r\n", "s", "k", "d", "a=b"},
        {"keys above any section are not reached", "k=v\r\n[s]\r\n", "s", "k", "d", "d"},
        {"blanks inside brackets are not part of the name", "[ s ]\r\nk=v\r\n", "s", "k", "d", "v"},
        {"a lone CR ends a line", "[s]\rk=1\rj=2\r", "s", "j", "d", "2"},
        {"a no-break space is not a blank", "[s]\r\nk=\xA0v\r\n", "s", "k", "d", "\u00A0v"},
        {"the last ] ends the section name", "[a]b]\r\nk=v\r\n", "a]b", "k", "d", "v"},
        {"missing section", "[s]\r\nk=v\r\n", "t", "k", "d", "d"},
        {"missing key", "[s]\r\nk=v\r\n", "s", "j", "d", "d"},
        {"empty key asked", "[s]\r\n=v\r\n", "s", "", "d", "d"},
        {"trailing blanks of the default go", "", "s", "k", "text  ", "text"},
        {"NUL ends a value", std::string("[s]\r\nk=ab\0cd\r\n", 13), "s", "k", "d", "ab"},
        {"Ctrl-Z counts as a blank", "[s]\r\nk=v\x1A\r\n", "s", "k", "d", "v"},
        {"Windows-1251 bytes", "[s]\r\nk=\xCD\xEE\xF0\xEC\xE0 \xB9\x31\r\n", "s", "k", "d", "Норма №1"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF[s]\r\nk=Норма\r\n", "s", "k", "d", "Норма"},
        {"UTF-16LE with BOM", utf16le(u"[s]\r\nk=Норма\r\n"), "s", "k", "d", "Норма"},
        {"UTF-16BE with BOM", utf16be(u"[options]\r\nHardwareType=7\r\n"), "options", "HardwareType", "1", "7"},
        {"UTF-16BE Cyrillic names and values", utf16be(u"[Раздел]\nКлюч=Норма\n"), "раздел", "КЛЮЧ", "d", "Норма"},
        {"UTF-16BE odd last byte ignored", utf16be(u"[s]\r\nk=v") + "x", "s", "k", "d", "v"},
        {"UTF-8 without BOM is read as ANSI", "[s]\r\nk=\xD0\x9D\r\n", "s", "k", "d", "Рќ"},
    };
    // Each reader is built straight from the bytes; no file system is involved.
    for (const LookupCase& c : cases)
        EXPECT_EQ(IniReader(c.file).ReadString(c.section, c.key, c.fallback), c.expected) << c.what;
}

// The limit counts decoded characters, not bytes. The fallback is cut to the same 2047.
TEST(IniReader, CutsReturnedTextTo2047Characters) {
    const std::string long_value(3000, 'x');
    EXPECT_TRUE(IniReader("[s]\r\nk=" + long_value + "\r\n").ReadString("s", "k", "") == std::string(2047, 'x'));
    // Cyrillic letters count as one character each, not by their UTF-8 bytes.
    std::string cyrillic;
    for (int i = 0; i < 2100; ++i) cyrillic += "\xE6";  // "ж" in Windows-1251
    std::string expected;
    // Each "ж" literal is two UTF-8 bytes, so 2047 letters come back as 4094 bytes from 2100
    // one-byte file characters.
    for (int i = 0; i < 2047; ++i) expected += "ж";
    EXPECT_TRUE(IniReader("[s]\r\nk=" + cyrillic + "\r\n").ReadString("s", "k", "") == expected);
    EXPECT_TRUE(IniReader("").ReadString("s", "k", std::string(3000, 'd')) == std::string(2047, 'd'));

    // Quoted values: the opening quote is skipped, the rest cut to the buffer, and the last character
    // dropped as the closing quote whenever the rest was not longer than the buffer, even when the cut had
    // already taken the quote away (so 2047 inner characters come back as 2046).
    const auto quoted_size = [](std::size_t inner) {
        const std::string text =
            IniReader("[s]\r\nk=\"" + std::string(inner, 'q') + "\"\r\n").ReadString("s", "k", "");
        EXPECT_EQ(text.find_first_not_of('q'), std::string::npos);
        return text.size();
    };
    // Traced: 2045 q's plus the closing quote make a rest of 2046, and dropping the last character
    // gives 2045. A rest of 2047 gives 2046.
    EXPECT_EQ(quoted_size(2045), 2045u);
    EXPECT_EQ(quoted_size(2046), 2046u);
    // The rest of 2048 is cut to 2047 q's and still loses its last character, giving 2046. From a
    // rest of 2049 on, nothing is dropped and the cut gives 2047.
    EXPECT_EQ(quoted_size(2047), 2046u);
    EXPECT_EQ(quoted_size(2048), 2047u);
    EXPECT_EQ(quoted_size(2049), 2047u);
}

// open matches paths regardless of letter case. A missing file, an unreadable file or an empty
// path all give a reader whose every lookup returns the default, with no error.
TEST(IniReader, MissingOrUnreadableFileGivesDefaults) {
    holter::test::FakeFileSystem files;
    files.add_file("C:\\Prog\\Settings\\holter.ini", "[options]\r\nHardwareType=3\r\n");
    files.add_file("C:\\Prog\\Settings\\locked.ini", "[options]\r\nHardwareType=3\r\n");
    files.make_unreadable("C:\\Prog\\Settings\\locked.ini");
    EXPECT_EQ(IniReader::open(files, "c:\\prog\\settings\\HOLTER.INI").ReadInteger("options", "HardwareType", 1), 3);
    EXPECT_EQ(IniReader::open(files, "C:\\Prog\\Settings\\missing.ini").ReadInteger("options", "HardwareType", 1), 1);
    EXPECT_EQ(IniReader::open(files, "C:\\Prog\\Settings\\locked.ini").ReadInteger("options", "HardwareType", 1), 1);
    EXPECT_EQ(IniReader::open(files, "").ReadString("options", "HardwareType", "none"), "none");
}

// Integers are decimal with an optional sign, or hex with 0x, 0X or $. They must fit 32 bits, and
// $FFFFFFFF wraps to -1. Any other text, including 2147483648, one past the maximum, gives the
// default. Reals accept only '.' as the separator. inf, 1e400 and 1.2.3 give the default, and
// quotes are removed before parsing.
TEST(IniReader, ReadsIntegersBooleansAndReals) {
    const IniReader reader(
        "[n]\r\ndec=42\r\nneg=-17\r\nplus=+8\r\nhex1=0x1F\r\nhex2=$1f\r\nhex3=0X1f\r\nallbits=$FFFFFFFF\r\n"
        "word=yes\r\nspace=1 2\r\nbig=2147483648\r\nempty=\r\nzero=0\r\ntwo=2\r\n"
        "r1=1.5\r\nr2=1,5\r\nr3=-2.5e3\r\nr4=.5\r\nr5=inf\r\nr6=1e400\r\nr7=1.2.3\r\nr8=\"2.25\"\r\n");
    const struct {
        const char* key;
        std::int32_t expected;
    } integers[] = {{"dec", 42},  {"neg", -17},   {"plus", 8},  {"hex1", 31},  {"hex2", 31},    {"hex3", 31},
                    {"allbits", -1}, {"word", 99}, {"space", 99}, {"big", 99}, {"empty", 99}, {"missing", 99}};
    for (const auto& c : integers) EXPECT_EQ(reader.ReadInteger("n", c.key, 99), c.expected) << c.key;

    // ReadBool goes through the integer rules: zero is false, any other integer is true, and text
    // that is not an integer gives the default.
    EXPECT_FALSE(reader.ReadBool("n", "zero", true));
    EXPECT_TRUE(reader.ReadBool("n", "two", false));
    EXPECT_TRUE(reader.ReadBool("n", "word", true));  // not an integer: the default
    EXPECT_FALSE(reader.ReadBool("n", "word", false));
    EXPECT_TRUE(reader.ReadBool("n", "missing", true));

    const struct {
        const char* key;
        double expected;
    } reals[] = {{"r1", 1.5}, {"r2", 7.0}, {"r3", -2500.0}, {"r4", 0.5}, {"r5", 7.0}, {"r6", 7.0},
                 {"r7", 7.0}, {"r8", 2.25}, {"empty", 7.0}, {"missing", 7.0}, {"dec", 42.0}};
    for (const auto& c : reals) EXPECT_EQ(reader.ReadFloat("n", c.key, 7.0), c.expected) << c.key;
}

// parse_integer and parse_real return an empty optional instead of a default. The signed 32-bit
// range is exact: -2147483648 parses, one below does not, and a hex value needing 33 bits is
// refused.
TEST(IniReader, IntegerAndRealFormsAtTheirLimits) {
    EXPECT_EQ(parse_integer("2147483647"), 2147483647);
    EXPECT_EQ(parse_integer("-2147483648"), INT32_MIN);
    EXPECT_EQ(parse_integer("-2147483649"), std::nullopt);
    EXPECT_EQ(parse_integer("$100000000"), std::nullopt);
    // A prefix or sign with no digits after it is refused, and so is an exponent in an integer.
    EXPECT_EQ(parse_integer("  12"), 12);  // leading blanks are allowed, trailing ones are not
    EXPECT_EQ(parse_integer("12 "), std::nullopt);
    EXPECT_EQ(parse_integer("$"), std::nullopt);
    EXPECT_EQ(parse_integer("0x"), std::nullopt);
    EXPECT_EQ(parse_integer("-"), std::nullopt);
    EXPECT_EQ(parse_integer("1e3"), std::nullopt);
    // parse_real, unlike parse_integer, trims blanks on both sides. A trailing '.' is accepted,
    // but a lone '.', an exponent without digits, nan, hex or an inner blank is refused.
    EXPECT_EQ(parse_real("1."), 1.0);
    EXPECT_EQ(parse_real(" 1.25 "), 1.25);
    EXPECT_EQ(parse_real("."), std::nullopt);
    EXPECT_EQ(parse_real("1e"), std::nullopt);
    EXPECT_EQ(parse_real("nan"), std::nullopt);
    EXPECT_EQ(parse_real("0x10"), std::nullopt);
    EXPECT_EQ(parse_real("1 000.5"), std::nullopt);
}
