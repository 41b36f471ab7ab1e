// Which release folder is the newest, what its level is, and the clear messages for folders that are
// not releases.
#include <gtest/gtest.h>

#include <stdexcept>

#include "main/installation/installation_steps.h"

namespace holter::installation {
namespace {

// A key reads the last six characters as day, month and year and packs them as year, month, day,
// so keys compare by date as plain integers: "v150921" gives 15, 09, 21 and so 210915. Any
// non-digit among those six, a sign or a space included, or a name shorter than six characters,
// gives no key.
TEST(ReleaseKey, ReadsTheLastSixCharactersAsYearMonthDay) {
    struct Case {
        const char* path;
        std::optional<int> key;
    } cases[] = {
        {"C:\\Х\\backup\\v150921", 210915},
        {"C:\\Х\\backup\\Выпуск010122", 220101},
        {"C:\\Х\\backup\\311220", 201231},
        {"C:\\Х\\backup\\v15092", std::nullopt},   // five digits after a letter
        {"C:\\Х\\backup\\v1509a1", std::nullopt},
        {"C:\\Х\\backup\\v+15092", std::nullopt},  // a sign is not a digit
        {"C:\\Х\\backup\\v 15092", std::nullopt},
        {"12345", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ReleaseKey(c.path), c.key);
    }
}

// Sorts first, because NewestRelease breaks ties by position in the sorted list; the base folder
// passed here is the one its error messages name.
std::string chosen(std::vector<std::string> folders) {
    SortReleaseFolders(folders);
    return folders[NewestRelease(folders, "C:\\Х\\backup\\")];
}

// "r010121" wins with key 210101 over "r311220" with 201231, although "311220" is the larger
// number as written, because the year leads the key. Equal dates fall to the folder that sorts
// first, with case ignored, Cyrillic included.
TEST(NewestRelease, TheLatestDateWinsAndAmongEqualDatesTheOneThatSortsFirst) {
    EXPECT_EQ(chosen({"B\\r311220", "B\\r010121", "B\\r150620"}), "B\\r010121");
    EXPECT_EQ(chosen({"B\\v150921", "B\\v010122"}), "B\\v010122");
    // Same date: sorted ignoring case, "a" before "B".
    EXPECT_EQ(chosen({"B\\B010121", "B\\a010121"}), "B\\a010121");
    EXPECT_EQ(chosen({"B\\б010121", "B\\А010121"}), "B\\А010121");
}

// One folder without a date spoils the whole choice even when another is valid, and the message
// names that folder's full path. An empty list names the base folder instead.
TEST(NewestRelease, NoFolderOrANameWithoutADateRaisesAClearMessage) {
    struct Case {
        std::vector<std::string> folders;
        std::string message;
    } cases[] = {
        {{}, "Не найдено ни одной папки выпуска в C:\\Х\\backup\\"},
        {{"C:\\Х\\backup\\v010122", "C:\\Х\\backup\\Старый"},
         "Имя папки выпуска не оканчивается датой ДДММГГ: C:\\Х\\backup\\Старый"},
        {{"C:\\Х\\backup\\v0101x2"}, "Имя папки выпуска не оканчивается датой ДДММГГ: C:\\Х\\backup\\v0101x2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            NewestRelease(c.folders, "C:\\Х\\backup\\");
            ADD_FAILURE() << "no error raised";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

// Exactly one character goes, not one byte: a two-byte UTF-8 letter is dropped whole. The rest is
// kept as it is, so "rel150921" yields "el150921" and not the date alone.
TEST(ReleaseLevel, IsTheFolderNameWithoutItsFirstCharacter) {
    EXPECT_EQ(ReleaseLevel("C:\\Х\\backup\\v150921"), "150921");
    EXPECT_EQ(ReleaseLevel("C:\\Х\\backup\\Ж150921"), "150921");  // a two-byte first letter
    EXPECT_EQ(ReleaseLevel("C:\\Х\\backup\\rel150921"), "el150921");
}

}  // namespace
}  // namespace holter::installation
