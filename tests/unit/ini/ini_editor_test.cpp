// The INI editor changes the one key line it is asked to and keeps every other byte of the file.
#include <gtest/gtest.h>

#include <string>

#include "common/ini/ini_editor.h"
#include "common/ini/ini_reader.h"
#include "fakes/fake_file_system.h"

using holter::common::ini::IniEditor;
using holter::common::ini::IniReader;
using holter::common::ini::set_ini_value;

namespace {

// One table row: the file's bytes, the section, key and value handed to set_ini_value, and the
// exact bytes expected back. `what` labels a failing row. before and after are std::string so that
// they can hold NUL bytes and UTF-16 text, which a const char* would cut at the first zero byte.
struct EditCase {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

// Builds UTF-16LE bytes: the FF FE mark when bom is true, then each 16-bit unit with its low byte
// first. For example u"[" (0x005B) becomes the bytes 5B 00. The function works on char16_t units,
// so a surrogate pair comes out as two units.
std::string utf16le(const std::u16string& text, bool bom = true) {
    std::string bytes = bom ? "\xFF\xFE" : "";
    for (char16_t unit : text) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    return bytes;
}

// The big-endian twin of utf16le: it always writes the FE FF mark and puts the high byte first, so
// u"[" becomes 00 5B.
std::string utf16be(const std::u16string& text) {
    std::string bytes = "\xFE\xFF";
    for (char16_t unit : text) bytes += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
    return bytes;
}

// A path with a Cyrillic folder, held as UTF-8 bytes. The tests use it as the fake file's name and
// check that it appears in error messages.
const char kSettings[] = "C:\\Ордалин\\Settings\\holter.ini";

}  // namespace

// Each row is checked byte for byte. The expected output keeps the file's own line breaks (CR LF,
// LF or a lone CR), the blanks around '=', the letter case of names, any byte-order mark and the
// encoding. A missing key goes after the last key line of the first matching section and before
// that section's trailing blank lines. A missing section goes at the end of the file, using the
// file's line break, or CR LF when there is none to copy.
TEST(IniEditor, ChangesOnlyTheKeyLine) {
    // Rows that hold a NUL byte are built with an explicit length. For example, the malformed
    // UTF-8 row is 3 mark bytes + "[s]\n" + k, NUL, D0, x, "\n" = 12 bytes, and it grows by 2 for
    // "=1".
    const EditCase cases[] = {
        {"value replaced, comments and other keys kept",
         "; clinic settings\r\n[options]\r\nFilterType=2\r\n\r\nChannel1Gain=1.5\r\n[other]\r\nFilterType=7\r\n",
         "options", "FilterType", "0",
         "; clinic settings\r\n[options]\r\nFilterType=0\r\n\r\nChannel1Gain=1.5\r\n[other]\r\nFilterType=7\r\n"},
        {"spelling of the name and blanks around = kept", "[Options]\r\n  filtertype =  2  \r\n", "options",
         "FilterType", "0", "[Options]\r\n  filtertype =  0  \r\n"},
        {"first of duplicate keys", "[s]\nk=1\nk=2\n", "s", "K", "9", "[s]\nk=9\nk=2\n"},
        {"first of duplicate sections", "[s]\nk=1\n[s]\nk=2\n", "s", "k", "9", "[s]\nk=9\n[s]\nk=2\n"},
        {"missing key goes into the first of duplicate sections", "[s]\na=1\n[s]\nk=2\n", "s", "k", "9",
         "[s]\na=1\nk=9\n[s]\nk=2\n"},
        {"key without = gets its value", "[s]\r\nflag \r\nx=1\r\n", "s", "flag", "1", "[s]\r\nflag=1 \r\nx=1\r\n"},
        {"key without = after malformed UTF-8 bytes", std::string("\xEF\xBB\xBF[s]\nk\0\xD0x\n", 12), "s", "k", "1",
         std::string("\xEF\xBB\xBF[s]\nk\0\xD0x=1\n", 14)},
        {"empty value filled", "[s]\r\nk=\r\n", "s", "k", "5", "[s]\r\nk=5\r\n"},
        {"value emptied", "[s]\r\nk=5\r\n", "s", "k", "", "[s]\r\nk=\r\n"},
        {"missing key before the section's trailing blank lines", "[a]\r\nx=1\r\n\r\n\r\n[b]\r\n", "a", "k",
         "2", "[a]\r\nx=1\r\nk=2\r\n\r\n\r\n[b]\r\n"},
        {"missing key in a section without keys", "[a]\n[b]\n", "a", "k", "2", "[a]\nk=2\n[b]\n"},
        {"missing key at the end of a file without final line break", "[a]\r\nx=1", "a", "k", "2",
         "[a]\r\nx=1\r\nk=2"},
        {"missing key gets its own line in the first of three sections, another section's key of that name kept",
         "[options]\r\nA=1\r\n[device]\r\nFilterType=7\r\n[view]\r\nZoom=2\r\n", "options", "FilterType", "0",
         "[options]\r\nA=1\r\nFilterType=0\r\n[device]\r\nFilterType=7\r\n[view]\r\nZoom=2\r\n"},
        {"missing key after a lone section header without final line break", "[Common]", "Common", "Disk", "I",
         "[Common]\r\nDisk=I"},
        {"missing section appended", "[a]\nx=1\n", "b", "k", "2", "[a]\nx=1\n[b]\nk=2\n"},
        {"missing section after a lone key line without final line break", "k=1", "s", "x", "2",
         "k=1\r\n[s]\r\nx=2\r\n"},
        {"missing section after a last line without break", "[a]\r\nx=1", "b", "k", "2",
         "[a]\r\nx=1\r\n[b]\r\nk=2\r\n"},
        {"empty file", "", "options", "FilterType", "0", "[options]\r\nFilterType=0\r\n"},
        {"Windows-1251 file stays Windows-1251", "[s]\r\nname=\xC8\xE2\xE0\xED\r\n", "s", "name", "Пётр",
         "[s]\r\nname=\xCF\xB8\xF2\xF0\r\n"},
        {"UTF-8 file keeps its BOM", "\xEF\xBB\xBF[s]\nk=old\n", "s", "k", "новое",
         "\xEF\xBB\xBF[s]\nk=новое\n"},
        {"UTF-16LE file stays UTF-16LE", utf16le(u"[s]\r\nk=старое\r\n"), "s", "k", "новое",
         utf16le(u"[s]\r\nk=новое\r\n")},
        {"UTF-16LE key without = gets its value", utf16le(u"[s]\r\nфлаг \r\n"), "s", "флаг", "1",
         utf16le(u"[s]\r\nфлаг=1 \r\n")},
        {"UTF-16LE section appended", utf16le(u"[s]\r\n"), "t", "k", "1", utf16le(u"[s]\r\n[t]\r\nk=1\r\n")},
        {"UTF-16LE odd last byte stays last", utf16le(u"[s]\n") + "\x41", "s", "k", "1",
         utf16le(u"[s]\nk=1\n") + "\x41"},
        {"UTF-16BE file stays UTF-16BE", utf16be(u"[options]\r\nHardwareType=7\r\n"), "options", "HardwareType",
         "4", utf16be(u"[options]\r\nHardwareType=4\r\n")},
        {"UTF-16BE key added with its line break", utf16be(u"[s]\r\nx=1\r\n"), "s", "Врач", "Петров",
         utf16be(u"[s]\r\nx=1\r\nВрач=Петров\r\n")},
        {"UTF-16BE section appended", utf16be(u"[s]\n"), "t", "k", "1", utf16be(u"[s]\n[t]\nk=1\n")},
        {"UTF-16BE odd last byte stays last", utf16be(u"[s]\n") + "\x41", "s", "k", "1",
         utf16be(u"[s]\nk=1\n") + "\x41"},
        {"a ] in the section name", "[a]b]\nk=1\n", "a]b", "k", "2", "[a]b]\nk=2\n"},
        {"lone CR line ends kept and used", "[s]\rx=1\r", "s", "k", "2", "[s]\rx=1\rk=2\r"},
        {"blanks inside the brackets", "[ s ]\r\n", "s", "k", "2", "[ s ]\r\nk=2\r\n"},
    };
    for (const EditCase& c : cases) {
        // set_ini_value is a pure text transform: the whole file's bytes in, the new bytes out,
        // with no file system involved.
        const std::string result = set_ini_value(c.before, c.section, c.key, c.value);
        EXPECT_EQ(result, c.after) << c.what;
        EXPECT_EQ(IniReader(result).ReadString(c.section, c.key, "<none>"), c.value) << c.what;
    }
}

// Each refused argument would produce text that a reader cannot find again or would split into
// other entries. The reader trims blanks around names, splits at the first '=', reads "[x]" as a
// section header and ends a value at a line break or NUL.
TEST(IniEditor, RefusesWhatAReaderCouldNotFindAgain) {
    // The file is valid and stays the same for every row, so only the arguments decide the
    // refusal.
    const std::string before = "[s]\r\nk=1\r\n";
    const struct {
        const char* section;
        const char* key;
        std::string value;
    } refused[] = {{"", "k", "1"},      {" s", "k", "1"},        {"s", "", "1"},       {"s", "k ", "1"},
                   {"s", "a=b", "1"},   {"s", "[x]", "1"},       {"s", "k", "a\r\nb=2"}, {"s", "k", "a\nb"},
                   {"s\n", "k", "1"},   {"s", "k", std::string("a\0b", 3)}};
    for (const auto& c : refused)
        EXPECT_THROW(set_ini_value(before, c.section, c.key, c.value), std::invalid_argument)
            << c.section << "/" << c.key;
    // An ANSI file cannot hold every character; the file is not changed into another encoding behind the back.
    EXPECT_THROW(set_ini_value(before, "s", "k", "日本"), std::invalid_argument);
}

// The fake file system starts empty. WriteInteger only changes the editor's bytes in memory, and
// UpdateFile saves them once. The new file gets CR LF line breaks, as in the empty-file row of the
// table.
TEST(IniEditor, CreatesAMissingFileWithTheTwoOptions) {
    holter::test::FakeFileSystem files;
    IniEditor editor(files, kSettings);
    editor.WriteInteger("options", "FilterType", 0);
    editor.WriteInteger("options", "HardwareType", 1);
    editor.UpdateFile();
    EXPECT_EQ(files.content(kSettings), "[options]\r\nFilterType=0\r\nHardwareType=1\r\n");
    // One whole-file replacement and no write into an existing file, so a failed save cannot leave
    // a half-written file.
    EXPECT_EQ(files.replacements(), 1);
    EXPECT_EQ(files.writes(), 0);  // never truncated in place
}

// The existing file uses LF breaks. FilterType is changed in place. HardwareType is missing, so it
// is inserted after Channel1Gain with an LF break, ahead of the blank line that comes before
// [print].
TEST(IniEditor, KeepsTheClinicsOtherSettingsOnARepeatedInstallation) {
    holter::test::FakeFileSystem files;
    const std::string existing =
        "[options]\nFilterType=2\nLanguageSetting=ENG\nChannel1Gain=1.25\n\n[print]\nCopies=2\n";
    files.add_file(kSettings, existing);
    IniEditor editor(files, kSettings);
    editor.WriteInteger("options", "FilterType", 0);
    editor.WriteInteger("options", "HardwareType", 1);
    editor.UpdateFile();
    EXPECT_EQ(files.content(kSettings),
              "[options]\nFilterType=0\nLanguageSetting=ENG\nChannel1Gain=1.25\nHardwareType=1\n\n[print]\nCopies=2\n");
}

TEST(IniEditor, FailuresNameTheFileAndLeaveItAlone) {
    holter::test::FakeFileSystem files;
    files.add_file(kSettings, "[options]\r\nFilterType=2\r\n");
    // Saving must fail, and the error must name the path. The file on disk keeps its old bytes.
    files.make_unwritable(kSettings);
    IniEditor editor(files, kSettings);
    editor.WriteInteger("options", "FilterType", 0);
    try {
        editor.UpdateFile();
        ADD_FAILURE() << "saving into an unwritable file did not fail";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(kSettings), std::string::npos) << error.what();
    }
    EXPECT_EQ(files.content(kSettings), "[options]\r\nFilterType=2\r\n");

    try {
        // The key holds '=', so it is refused. The handler catches std::runtime_error, while
        // std::invalid_argument derives from std::logic_error, so the editor must report the
        // refusal as a runtime_error, with the path in the message.
        editor.WriteString("options", "Key=", "1");
        ADD_FAILURE() << "a key with = was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(kSettings), std::string::npos) << error.what();
    }
    // The buffer still holds the FilterType=0 edit made before the failed save, and nothing from
    // the refused key: neither failure undoes or corrupts earlier edits.
    EXPECT_EQ(editor.bytes(), "[options]\r\nFilterType=0\r\n");

    files.make_unreadable(kSettings);
    // Unlike IniReader::open, which falls back to defaults, the editor refuses an unreadable file
    // in its constructor.
    EXPECT_THROW(IniEditor(files, kSettings), std::runtime_error);
}
