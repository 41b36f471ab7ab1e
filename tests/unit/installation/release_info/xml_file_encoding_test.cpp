// XML files written back in the encoding they declare: which form a file's bytes give, and the bytes that
// the DOM's text becomes in that form. Expected bytes are written out by hand.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "main/installation/release_info/xml_file_encoding.h"

namespace holter::installation {
namespace {

using namespace std::string_literals;

// "Выпуск" in each encoding.
const std::string kUtf8Word = "\xD0\x92\xD1\x8B\xD0\xBF\xD1\x83\xD1\x81\xD0\xBA";
const std::string kCp1251Word = "\xC2\xFB\xEF\xF3\xF1\xEA";
const std::string kUtf16LeWord = "\x12\x04\x4B\x04\x3F\x04\x43\x04\x41\x04\x3A\x04"s;
const std::string kUtf16BeWord = "\x04\x12\x04\x4B\x04\x3F\x04\x43\x04\x41\x04\x3A"s;

// ASCII text as UTF-16 code units in bytes.
std::string utf16(const std::string& ascii, bool big_endian) {
    std::string bytes;
    for (const char c : ascii) bytes += big_endian ? "\0"s + c : std::string(1, c) + '\0';
    return bytes;
}

TEST(XmlFileEncoding, TheDomsTextIsWrittenInTheFilesOwnEncodingUnderItsOwnDeclaration) {
    // What the DOM hands out: its own declaration (without the encoding), then the document.
    const std::string dom = "<?xml version=\"1.0\"?>\r\n<ROOT><Level>" + kUtf8Word + "</Level></ROOT>\r\n";
    const std::string body = "\r\n<ROOT><Level>";
    const std::string tail = "</Level></ROOT>\r\n";
    const std::string d1251 = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>";
    const std::string d16 = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
    const struct {
        const char* what;
        std::string file;      // the file as it was
        std::string written;   // what the DOM's text becomes
    } cases[] = {
        {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT/>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body + kUtf8Word + tail},
        {"UTF-8 with its mark", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><ROOT/>",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>" + body + kUtf8Word + tail},
        {"no encoding named", "<?xml version=\"1.0\"?><ROOT/>", "<?xml version=\"1.0\"?>" + body + kUtf8Word + tail},
        {"windows-1251", d1251 + "\r\n<ROOT/>", d1251 + body + kCp1251Word + tail},
        {"Windows-1251 in single quotes, other case", "<?xml version='1.0' encoding='Windows-1251' ?><ROOT/>",
         "<?xml version='1.0' encoding='Windows-1251' ?>" + body + kCp1251Word + tail},
        {"UTF-16 little-endian", "\xFF\xFE"s + utf16(d16 + "<ROOT/>", false),
         "\xFF\xFE"s + utf16(d16 + body, false) + kUtf16LeWord + utf16(tail, false)},
        {"UTF-16 big-endian", "\xFE\xFF"s + utf16(d16 + "<ROOT/>", true),
         "\xFE\xFF"s + utf16(d16 + body, true) + kUtf16BeWord + utf16(tail, true)},
        {"UTF-16 without its mark gets one", utf16(d16 + "<ROOT/>", false),
         "\xFF\xFE"s + utf16(d16 + body, false) + kUtf16LeWord + utf16(tail, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(xml_file_bytes(dom, xml_file_form(c.file)), c.written);
    }
}

TEST(XmlFileEncoding, AFileWithoutDeclarationGetsTheDomsTextAsUtf8) {
    const std::string dom = "<ROOT><Level>" + kUtf8Word + "</Level></ROOT>";
    EXPECT_EQ(xml_file_bytes(dom, xml_file_form("<ROOT><Level>1</Level></ROOT>")), dom);
}

TEST(XmlFileEncoding, CharactersThatWindows1251LacksBecomeCharacterReferences) {
    const std::string file = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><ROOT/>";
    // "ü" (not in 1251), "€" (0x88 in 1251), a character outside the basic plane.
    const std::string dom = "<ROOT>\xC3\xBC \xE2\x82\xAC \xF0\x9F\x98\x80</ROOT>";
    EXPECT_EQ(xml_file_bytes(dom, xml_file_form(file)),
              "<?xml version=\"1.0\" encoding=\"windows-1251\"?><ROOT>&#252; \x88 &#128512;</ROOT>");
}

TEST(XmlFileEncoding, AnEncodingThatCannotBeWrittenIsRefusedByName) {
    try {
        xml_file_form("<?xml version=\"1.0\" encoding=\"KOI8-R\"?><ROOT/>");
        ADD_FAILURE() << "KOI8-R accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "кодировка файла \"KOI8-R\" не поддерживается");
    }
}

}  // namespace
}  // namespace holter::installation
