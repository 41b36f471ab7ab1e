// Release information against MSXML: the level written into a real file, every failure leaving the
// file's bytes as they were, and comments, indentation and Cyrillic text coming back intact.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <stdexcept>
#include <string>

#include "release_info_update.h"
#include "platform/win32/handles.h"
#include "platform/win32/msxml_document.h"
#include "scratch_folder.h"

namespace {

using holter::test::read_bytes;
using holter::test::ScratchFolder;
using holter::test::write_bytes;

constexpr const char* Prefix = "Не удалось получить сведения о выпуске, ошибка: ";
constexpr const char* Missing = "Нет файла сведений о выпуске ";

// A ReleaseInfo as the updater keeps it, with everything a careless save would lose: the declaration,
// comments inside and outside ROOT, tab and blank indentation, CR LF line ends, an attribute, an empty
// element and Cyrillic text.
std::string release_info(const std::string& version_element, const std::string& level_element) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
           "<!-- Сведения о выпуске: читает программа обновления -->\r\n"
           "<ROOT>\r\n"
           "\t" + version_element + "\r\n"
           "\t" + level_element + "\r\n"
           "    <Server адрес=\"обновления\">https://updates.example/ордалин</Server>\r\n"
           "\t<!-- канал: стабильный -->\r\n"
           "\t<Channel/>\r\n"
           "</ROOT>\r\n";
}
const std::string Standard = release_info("<Version>1</Version>", "<Level>010121</Level>");

std::string without_cr(std::string text) {
    std::erase(text, '\r');
    return text;
}

// The message of the error the routine raises, or "" when it returns normally.
std::string update(const std::string& folder, const std::string& level) {
    try {
        holter::win32::UpdateReleaseLevel(folder, level);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

// The Level text as a fresh DOM reads it back from the file.
std::string level_in(const std::string& path) {
    const holter::win32::ComApartment apartment;
    holter::win32::MsxmlDocument document;
    document.Load(path);
    EXPECT_TRUE(document.SelectElement("/ROOT"));
    return document.ChildValue("Level").value_or("<no Level>");
}

TEST(ReleaseInfo, RecordsTheLevelAndKeepsEverythingElseByteForByte) {
    struct Case {
        const char* level;
        const char* written;  // the Level element as it appears in the saved file
    };
    for (const Case c : {Case{"150921", "<Level>150921</Level>"}, Case{"Выпуск 2 & <3>", nullptr}}) {
        ScratchFolder folder;
        write_bytes(folder / "ReleaseInfo", Standard);
        ASSERT_EQ(update(folder.path(), c.level), "");
        EXPECT_EQ(level_in(folder / "ReleaseInfo"), c.level);
        if (!c.written) continue;
        // Everything after the declaration comes back exactly: comments, indentation, text. Line ends
        // may come back as LF alone: an XML parser turns CR LF into LF on loading (Wine's MSXML saves
        // them so), which the updater reads all the same.
        const std::string saved = without_cr(read_bytes(folder / "ReleaseInfo").value_or(""));
        const std::string expected = without_cr(release_info("<Version>1</Version>", c.written));
        const size_t body = expected.find("<!--");
        ASSERT_NE(saved.find("<!--"), std::string::npos) << saved;
        EXPECT_EQ(saved.substr(saved.find("<!--")), expected.substr(body));
        EXPECT_EQ(saved.rfind("<?xml version=\"1.0\"", 0), 0u) << saved;
    }
}

// The file is written in the encoding it declares: loaded again by MSXML it gives back its Cyrillic text
// and the new level, and its bytes are those of that encoding.
TEST(ReleaseInfo, KeepsTheEncodingTheFileDeclares) {
    using namespace std::string_literals;
    const std::string level = "Выпуск 2";
    const std::string level_1251 = "\xC2\xFB\xEF\xF3\xF1\xEA 2";
    const std::string level_utf16 = "\x12\x04\x4B\x04\x3F\x04\x43\x04\x41\x04\x3A\x04 \0" "2\0"s;
    // UTF-16 little-endian bytes of ASCII and Cyrillic text given as UTF-8.
    const auto utf16 = [](const std::string& text) {
        std::string bytes = "\xFF\xFE";
        for (const wchar_t unit : holter::win32::widen(text)) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        return bytes;
    };
    const std::string body = "<ROOT><Version>1</Version><Level>010121</Level><Note>Холтер</Note></ROOT>";
    const struct {
        const char* what;
        std::string file;
        std::string level_bytes;  // the new level as the file must hold it
    } cases[] = {
        {"windows-1251",
         "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<ROOT><Version>1</Version><Level>010121</Level>"
         "<Note>\xD5\xEE\xEB\xF2\xE5\xF0</Note></ROOT>",
         level_1251},
        {"UTF-16", utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n" + body), level_utf16},
        {"UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + body, level},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        write_bytes(folder / "ReleaseInfo", c.file);
        ASSERT_EQ(update(folder.path(), level), "");
        const std::string saved = read_bytes(folder / "ReleaseInfo").value_or("");
        EXPECT_NE(saved.find(c.level_bytes), std::string::npos) << saved;
        EXPECT_EQ(level_in(folder / "ReleaseInfo"), level);
        const holter::win32::ComApartment apartment;
        holter::win32::MsxmlDocument document;
        document.Load(folder / "ReleaseInfo");
        ASSERT_TRUE(document.SelectElement("/ROOT"));
        EXPECT_EQ(document.ChildValue("Note"), "Холтер");
        // The file starts as it did: byte-order mark and declaration, which names the encoding.
        const std::string start = c.file.substr(0, c.file.find('>') + 1);
        EXPECT_EQ(saved.substr(0, start.size()), start);
    }
}

TEST(ReleaseInfo, AnEmptyLevelEmptiesTheElement) {
    ScratchFolder folder;
    write_bytes(folder / "ReleaseInfo", Standard);
    ASSERT_EQ(update(folder.path(), ""), "");
    EXPECT_EQ(level_in(folder / "ReleaseInfo"), "");
    const std::string saved = read_bytes(folder / "ReleaseInfo").value_or("");
    EXPECT_EQ(saved.find("010121"), std::string::npos) << saved;
    EXPECT_NE(saved.find("https://updates.example/ордалин"), std::string::npos) << saved;
}

TEST(ReleaseInfo, FailuresLeaveTheFileAsItWas) {
    struct Case {
        const char* what;
        std::string content;
        std::string message;  // the whole message, or the prefix alone when the cause is MSXML's own text
        bool exact;
    };
    const Case cases[] = {
        {"version 2", release_info("<Version>2</Version>", "<Level>1</Level>"),
         std::string(Prefix) + "неизвестная версия файла сведений о выпуске", true},
        {"no version", release_info("<Release>1</Release>", "<Level>1</Level>"),
         std::string(Prefix) + "неизвестная версия файла сведений о выпуске", true},
        {"version in other letter case", release_info("<version>1</version>", "<Level>1</Level>"),
         std::string(Prefix) + "неизвестная версия файла сведений о выпуске", true},
        {"version not a number", release_info("<Version>один</Version>", "<Level>1</Level>"),
         std::string(Prefix) + "'один' не является целым числом", true},
        {"no level", release_info("<Version>1</Version>", "<Stage>1</Stage>"),
         std::string(Prefix) + "в элементе ROOT нет элемента Level", true},
        {"another root", "<Root><Version>1</Version><Level>1</Level></Root>",
         std::string(Prefix) + "в документе нет элемента ROOT", true},
        {"not well-formed", "<ROOT><Version>1</Version><Level>1</Level>", Prefix, false},
        {"empty file", "", Prefix, false},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        write_bytes(folder / "ReleaseInfo", c.content);
        const std::string message = update(folder.path(), "150921");
        if (c.exact) {
            EXPECT_EQ(message, c.message) << c.what;
        } else {
            EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.what << ": " << message;
            EXPECT_GT(message.size(), c.message.size()) << c.what << ": the cause is named";
        }
        EXPECT_EQ(read_bytes(folder / "ReleaseInfo"), c.content) << c.what;
    }
}

TEST(ReleaseInfo, AMissingFileIsNamedWithoutThePrefix) {
    ScratchFolder folder;
    EXPECT_EQ(update(folder.path(), "1"), Missing + folder / "ReleaseInfo");
    // Without its trailing separator, "ReleaseInfo" is glued to the folder's last name.
    write_bytes(folder / "ReleaseInfo", Standard);
    std::string bare = folder.path();
    bare.pop_back();
    EXPECT_EQ(update(bare, "150921"), Missing + bare + "ReleaseInfo");
    EXPECT_EQ(read_bytes(folder / "ReleaseInfo"), Standard);
    // A folder named ReleaseInfo is no file either.
    ScratchFolder other;
    holter::test::make_folder(other / "ReleaseInfo");
    EXPECT_EQ(update(other.path(), "1"), Missing + other / "ReleaseInfo");
}

TEST(ReleaseInfo, ASaveThatCannotWriteCarriesThePrefixAndChangesNothing) {
    ScratchFolder folder;
    const std::string path = folder / "ReleaseInfo";
    write_bytes(path, Standard);
    {
        // Another program holds the file open and lets nobody write to it.
        holter::win32::FileHandle held(CreateFileW(holter::win32::widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                   nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        const std::string message = update(folder.path(), "150921");
        EXPECT_EQ(message.rfind(Prefix, 0), 0u) << message;
        EXPECT_GT(message.size(), std::string(Prefix).size()) << "the platform's reason follows the prefix";
    }
    EXPECT_EQ(read_bytes(path), Standard);
}

TEST(ReleaseInfo, AReadOnlyFileIsNotWritten) {
    if (holter::test::wine_runs_as_unix_root())
        GTEST_SKIP() << "Wine run by the Unix superuser writes read-only files; Windows refuses (error 5)";
    ScratchFolder folder;
    const std::string path = folder / "ReleaseInfo";
    write_bytes(path, Standard, FILE_ATTRIBUTE_READONLY);
    const std::string message = update(folder.path(), "150921");
    EXPECT_EQ(message.rfind(Prefix, 0), 0u) << message;
    EXPECT_EQ(read_bytes(path), Standard);
}

TEST(ReleaseInfo, LeavesTheThreadsComStateAsItFoundIt) {
    ScratchFolder folder;
    write_bytes(folder / "ReleaseInfo", Standard);
    // Inside the program's own apartment: the routine nests and the apartment stays.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    EXPECT_EQ(update(folder.path(), "1"), "");
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE) << "still initialised";
    CoUninitialize();
    CoUninitialize();
    // On a thread without COM, also after a failure: COM is released again.
    EXPECT_EQ(update(folder.path() + "missing\\", "1"), Missing + folder.path() + "missing\\ReleaseInfo");
    EXPECT_EQ(update(folder.path(), "2"), "");
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK) << "COM was left initialised";
    CoUninitialize();
}

}  // namespace
