// The font's full name from its own name table: on real fonts, on small hand-built tables that show
// the choice between entries, and on damaged bytes (run under AddressSanitizer: no read out of bounds).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "installation/fonts/test_font_files.h"
#include "main/installation/fonts/font_name_table.h"

namespace holter::installation {
namespace {

using test::read_test_font;

// One entry of a name table as the helpers below lay it out: the four 16-bit fields in record
// order, then the string's raw bytes, which become the record's length and go into storage.
struct NameRecord {
    std::uint16_t platform, encoding, language, name_id;
    std::string bytes;
};

// Appends the low 16 bits of v, high byte first, as the font format wants; higher bits are
// dropped, so 0x12345 gives the bytes 0x23 0x45.
void put16(std::string& out, unsigned v) {
    out += static_cast<char>(v >> 8 & 0xFF);
    out += static_cast<char>(v & 0xFF);
}
// Writes the high half first, so 0x00010000 becomes 00 01 00 00.
void put32(std::string& out, std::uint32_t v) {
    put16(out, v >> 16);
    put16(out, v & 0xFFFF);
}

// A character beyond the basic plane is already two code units in a u16string, so it comes out as
// four bytes.
std::string utf16be(const std::u16string& text) {
    std::string out;
    for (const char16_t c : text) put16(out, c);
    return out;
}

// A font file with one table, "name", holding the records; as a collection of one font when asked.
std::string font_with_names(const std::vector<NameRecord>& records, bool collection = false) {
    // Name table header: format 0, the record count, then the storage offset. The header is 6
    // bytes and each record 12, so with three records the strings start at byte 42 of the table.
    std::string table;
    put16(table, 0);
    put16(table, static_cast<unsigned>(records.size()));
    put16(table, static_cast<unsigned>(6 + 12 * records.size()));
    std::string storage;
    for (const auto& r : records) {
        put16(table, r.platform);
        put16(table, r.encoding);
        put16(table, r.language);
        put16(table, r.name_id);
        put16(table, static_cast<unsigned>(r.bytes.size()));
        // Offsets count from the start of storage. Each record takes the storage size before its
        // own bytes are added, so the strings lie back to back in record order.
        put16(table, static_cast<unsigned>(storage.size()));
        storage += r.bytes;
    }
    table += storage;

    // A collection begins with a 16-byte header: tag, version, a font count of 1 and that font's
    // offset. The one font therefore starts at 16.
    const std::uint32_t font_start = collection ? 16 : 0;
    std::string file;
    if (collection) {
        file += "ttcf";
        put32(file, 0x00010000);
        put32(file, 1);
        put32(file, font_start);
    }
    // Offset table of 12 bytes: sfnt version, one table, and three zero search fields. After it
    // comes one 16-byte directory entry: tag, zero checksum, offset and length.
    put32(file, 0x00010000);
    put16(file, 1);
    put16(file, 0), put16(file, 0), put16(file, 0);
    file += "name";
    put32(file, 0);
    // The table's offset counts from the start of the file: the font's start, plus the 12-byte
    // offset table, plus the one 16-byte entry. That is 28 for a plain font and 44 in a
    // collection.
    put32(file, font_start + 12 + 16);
    put32(file, static_cast<std::uint32_t>(table.size()));
    return file + table;
}

// Well-formed UTF-8, no longer than UTF-16 text of that many bytes can give.
bool plausible_name(const std::string& name, size_t source_bytes) {
    // The length bound is twice the byte count passed in. The tests pass the size of the whole
    // damaged file.
    if (name.size() > source_bytes * 2) return false;
    for (size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // The lead byte picks the sequence length: below 0x80 one byte, 110xxxxx two, 1110xxxx
        // three, 11110xxx four. A stray continuation byte or 0xF8 and above gives 0 and fails.
        const size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 0;
        // A sequence that would run past the end of the string fails too, so a cut character is
        // caught.
        if (length == 0 || i + length > name.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// Platform 3, encoding 1. Name id 4 is the default; the family-name case uses id 1 and expects "",
// so only id 4 counts as the full name.
NameRecord windows(std::uint16_t language, const std::u16string& text, std::uint16_t name_id = 4) {
    return {3, 1, language, name_id, utf16be(text)};
}
// The Roman bytes go into storage unchanged; encoding and language are both 0.
NameRecord macintosh(const std::string& roman, std::uint16_t name_id = 4) { return {1, 0, 0, name_id, roman}; }

TEST(TrueTypeFullName, ReadsTheFullNameOfRealFonts) {
    EXPECT_EQ(TrueTypeFullName(read_test_font("LiberationSans-Regular.ttf")), "Liberation Sans");
    EXPECT_EQ(TrueTypeFullName(read_test_font("LiberationMono-Bold.ttf")), "Liberation Mono Bold");
}

TEST(TrueTypeFullName, ChoosesEnglishWindowsThenAnyWindowsThenMacintoshRoman) {
    struct Case {
        const char* what;
        std::vector<NameRecord> records;
        const char* expected;
    };
    const Case cases[] = {
        {"US English wins over an earlier Russian entry",
         {macintosh("Mac Name"), windows(0x0419, u"Тахома обычный"), windows(0x0409, u"Tahoma Regular")},
         "Tahoma Regular"},
        {"any Windows entry before the Macintosh one",
         {macintosh("Mac Name"), windows(0x0419, u"Тахома обычный")}, "Тахома обычный"},
        {"Macintosh Roman as a last resort, high characters mapped", {macintosh("Caf\x8E \xA5")}, "Café •"},
        {"a family name alone is no full name", {windows(0x0409, u"Tahoma", 1), macintosh("Tahoma", 1)}, ""},
        {"characters beyond the basic plane", {windows(0x0409, u"Font \U0001D400")}, "Font \U0001D400"},
        {"a broken surrogate pair is passed over", {windows(0x0409, u"Bad \xD800 x"), macintosh("Good")}, "Good"},
        {"an empty Windows entry is passed over", {windows(0x0409, u""), windows(0x0407, u"Schrift")}, "Schrift"},
        {"no entries", {}, ""},
    };
    // Each case is built as a plain font, not a collection; the failing case's description is
    // printed with the mismatch.
    for (const Case& c : cases) EXPECT_EQ(TrueTypeFullName(font_with_names(c.records)), c.expected) << c.what;
}

TEST(TrueTypeFullName, ReadsTheFirstFontOfACollection) {
    EXPECT_EQ(TrueTypeFullName(font_with_names({windows(0x0409, u"Cambria Math")}, true)), "Cambria Math");
}

TEST(TrueTypeFullName, DamagedBytesGiveAnEmptyName) {
    EXPECT_EQ(TrueTypeFullName(""), "");
    EXPECT_EQ(TrueTypeFullName("not a font at all, just text"), "");
    // A plain font with one US English record, so the loops below know where every field lies.
    const std::string sample = font_with_names({windows(0x0409, u"Liberation Sans")});
    // Every truncation: the name comes out whole or not at all.
    for (size_t length = 0; length < sample.size(); ++length)
        EXPECT_EQ(TrueTypeFullName(sample.substr(0, length)), "") << "cut at " << length;

    // Counts, offsets and lengths that point before, into or far beyond the data, in every field of the
    // table directory and the name table.
    for (size_t at = 4; at < 12 + 16 + 6 + 12; ++at)
        for (const char value : {'\x00', '\x01', '\x7F', '\x80', '\xFF'}) {
            std::string damaged = sample;
            // Positions 4 to 45 cover the table count and search fields, the directory entry, the
            // name table header and the single record. Any name may come out; only its form and
            // its bound are checked.
            damaged[at] = value;
            EXPECT_TRUE(plausible_name(TrueTypeFullName(damaged), damaged.size())) << "byte " << at;
        }
}

TEST(TrueTypeFullName, NoCrashOnTruncatedOrScrambledRealFont) {
    const std::string font = read_test_font("LiberationSans-Regular.ttf");
    ASSERT_GT(font.size(), 1000u);
    // Cuts every 97 bytes through the whole real font. A cut either leaves the name table complete
    // or loses it, so no partial name is accepted.
    for (size_t length = 0; length < font.size(); length += 97) {
        const std::string name = TrueTypeFullName(std::string_view(font).substr(0, length));
        EXPECT_TRUE(name.empty() || name == "Liberation Sans") << "cut at " << length;
    }
    std::uint32_t state = 12345;  // a fixed pseudo-random sequence, so that a failure repeats
    for (int round = 0; round < 2000; ++round) {
        std::string damaged = font.substr(0, 4096);
        for (int flips = 0; flips < 4; ++flips) {
            // A linear congruential step; unsigned overflow makes it modulo 2^32.
            state = state * 1664525u + 1013904223u;
            // Bits 8 and up choose one of the first 512 bytes, where the headers and the table
            // directory lie; the top byte gives the new value. The 4096-byte prefix also cuts off
            // any table lying beyond it.
            damaged[(state >> 8) % 512] = static_cast<char>(state >> 24);
        }
        EXPECT_TRUE(plausible_name(TrueTypeFullName(damaged), damaged.size())) << "round " << round;
    }
}

}  // namespace
}  // namespace holter::installation
