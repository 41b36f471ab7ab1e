/*
 * Tests the install record's text form and the helpers around it. FormatRecord writes a versioned
 * header, one tab-separated line per recorded folder, file, shortcut and registry entry, and a
 * closing "end" line that carries the count of those item lines. ParseRecord reads that text back
 * and rejects damaged text by throwing DamagedRecord, whose message names the fault and, for most
 * faults, the line number. MergeRecord folds a fresh installation's record into an earlier one.
 * SamePath and IsWithin compare paths without regard to letter case or slash direction, and
 * MergeRecord matches items the same way.
 */
#include "main/uninstall/install_record.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace holter::uninstall {
namespace {

using platform::RegistryHive;

// Holds every kind of item, Cyrillic paths, a file time too large for 32 bits and a zero size, so
// a round trip exercises each field type.
InstallRecord sample_record() {
    InstallRecord record;
    record.folders = {"udf", "backup\\v010121"};
    record.files = {{"udf\\fbudf.dll", {43, 133512345678901234ull}}, {"Программы\\Kabinet.exe", {0, 1}}};
    record.shortcuts = {{"C:\\users\\Врач\\Desktop\\Ордалин.lnk", {1024, 7}}};
    record.entries = {{RegistryHive::user, std::string(kUninstallKeyRoot) + "Ордалин"}};
    return record;
}

// Lines come in a fixed order: folders, then files, then entries. A file line holds its size, then
// its time, then its path. The hive is written as a word. The end count is 3 because only item
// lines are counted; the header and the end line are not.
TEST(InstallRecordFormat, WritesVersionedTabSeparatedLinesWithACount) {
    InstallRecord record;
    record.folders = {"udf"};
    record.files = {{"udf\\fbudf.dll", {43, 133512345678901234ull}}};
    record.entries = {{RegistryHive::machine, std::string(kUninstallKeyRoot) + "Ордалин"}};
    EXPECT_EQ(FormatRecord(record),
              "HOLTER-INSTALL-RECORD\t1\r\n"
              "folder\tudf\r\n"
              "file\t43\t133512345678901234\tudf\\fbudf.dll\r\n"
              "entry\tmachine\tSoftware\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Ордалин\r\n"
              "end\t3\r\n");
}

// The empty record must survive a round trip too, so a record with an end count of 0 has to parse.
TEST(InstallRecordFormat, ReadsBackWhatItWrote) {
    const InstallRecord record = sample_record();
    EXPECT_EQ(ParseRecord(FormatRecord(record)), record);
    EXPECT_EQ(ParseRecord(FormatRecord(InstallRecord{})), InstallRecord{});
}

TEST(InstallRecordFormat, AcceptsLineFeedsAlone) {
    // A record opened and saved by an editor that writes bare line feeds is still whole.
    EXPECT_EQ(ParseRecord("HOLTER-INSTALL-RECORD\t1\nfolder\tudf\nend\t1\n").folders,
              std::vector<std::string>{"udf"});
}

// name becomes the suffix of the test name and is what PrintTo shows. message is the full text
// expected from what(), prefix included.
struct DamagedCase {
    const char* name;
    std::string text;
    const char* message;
};

// GoogleTest calls this to print a failing parameter, so a failure shows the case name rather than
// the struct's raw bytes.
void PrintTo(const DamagedCase& row, std::ostream* out) { *out << row.name; }

class DamagedRecordTest : public ::testing::TestWithParam<DamagedCase> {};

// Only DamagedRecord is caught here. Any other exception escapes and fails the case, and so does a
// parse that returns normally.
TEST_P(DamagedRecordTest, IsRejectedWithAMessageThatNamesTheFault) {
    try {
        ParseRecord(GetParam().text);
        FAIL() << "accepted";
    } catch (const DamagedRecord& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

const std::string kHead = "HOLTER-INSTALL-RECORD\t1\r\n";
// A key exactly one level below kUninstallKeyRoot; only that depth is accepted for entries.
const std::string kEntryKey = std::string(kUninstallKeyRoot) + "Ордалин";

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRecordTest,
    ::testing::Values(
        DamagedCase{"Empty", "", "Запись об установке повреждена: файл пуст."},
        DamagedCase{"OtherFile", "[options]\r\nFilterType=0\r\n",
                    "Запись об установке повреждена: это не запись об установке (строка 1)."},
        DamagedCase{"NewerVersion", "HOLTER-INSTALL-RECORD\t2\r\nend\t0\r\n",
                    "Запись об установке повреждена: версия 2 не поддерживается (строка 1)."},
        DamagedCase{"CutShort", kHead + "folder\tudf\r\nfile\t4\t5\tudf\\a.dll\r\n",
                    "Запись об установке повреждена: запись обрывается, нет итоговой строки (строка 3)."},
        DamagedCase{"LinesLost", kHead + "folder\tudf\r\nend\t2\r\n",
                    "Запись об установке повреждена: число записей не сходится с итоговой строкой (строка 3)."},
        DamagedCase{"LinesAfterEnd", kHead + "end\t0\r\nfolder\tudf\r\n",
                    "Запись об установке повреждена: после итоговой строки есть ещё строки (строка 3)."},
        DamagedCase{"UnknownKind", kHead + "registry\tHKLM\r\nend\t1\r\n",
                    "Запись об установке повреждена: неизвестный вид записи «registry» (строка 2)."},
        DamagedCase{"MissingField", kHead + "file\t4\tudf\\a.dll\r\nend\t1\r\n",
                    "Запись об установке повреждена: неверное число полей (строка 2)."},
        DamagedCase{"SizeNotANumber", kHead + "file\t4k\t5\tudf\\a.dll\r\nend\t1\r\n",
                    "Запись об установке повреждена: «4k» не является числом (строка 2)."},
        DamagedCase{"NegativeTime", kHead + "file\t4\t-5\tudf\\a.dll\r\nend\t1\r\n",
                    "Запись об установке повреждена: «-5» не является числом (строка 2)."},
        DamagedCase{"SizeTooLarge", kHead + "file\t18446744073709551616\t5\tudf\\a.dll\r\nend\t1\r\n",
                    "Запись об установке повреждена: «18446744073709551616» не является числом (строка 2)."},
        // Nothing outside the installation folder: a system font, a parent folder, another drive.
        DamagedCase{"AbsoluteFontPath", kHead + "file\t4\t5\tC:\\Windows\\Fonts\\ARIAL.TTF\r\nend\t1\r\n",
                    "Запись об установке повреждена: путь «C:\\Windows\\Fonts\\ARIAL.TTF» не лежит внутри папки "
                    "установки (строка 2)."},
        DamagedCase{"ParentLevel", kHead + "folder\tudf\\..\\..\\Windows\r\nend\t1\r\n",
                    "Запись об установке повреждена: путь «udf\\..\\..\\Windows» не лежит внутри папки установки "
                    "(строка 2)."},
        DamagedCase{"RootedPath", kHead + "folder\t\\Windows\r\nend\t1\r\n",
                    "Запись об установке повреждена: путь «\\Windows» не лежит внутри папки установки (строка 2)."},
        DamagedCase{"EmptyPath", kHead + "folder\t\r\nend\t1\r\n",
                    "Запись об установке повреждена: путь «» не лежит внутри папки установки (строка 2)."},
        DamagedCase{"ShortcutNotALink", kHead + "shortcut\t1\t2\tC:\\Windows\\notepad.exe\r\nend\t1\r\n",
                    "Запись об установке повреждена: «C:\\Windows\\notepad.exe» не является ярлыком (строка 2)."},
        DamagedCase{"ShortcutRelative", kHead + "shortcut\t1\t2\tDesktop\\Ордалин.lnk\r\nend\t1\r\n",
                    "Запись об установке повреждена: «Desktop\\Ордалин.lnk» не является ярлыком (строка 2)."},
        DamagedCase{"ShortcutOneLetter", kHead + "shortcut\t1\t2\tD\r\nend\t1\r\n",
                    "Запись об установке повреждена: «D» не является ярлыком (строка 2)."},
        DamagedCase{"ShortcutParentLevel", kHead + "shortcut\t1\t2\tC:\\x\\..\\Windows\\a.lnk\r\nend\t1\r\n",
                    "Запись об установке повреждена: «C:\\x\\..\\Windows\\a.lnk» не является ярлыком (строка 2)."},
        DamagedCase{"UnknownHive", kHead + "entry\tclasses\t" + kEntryKey + "\r\nend\t1\r\n",
                    "Запись об установке повреждена: неизвестный раздел реестра «classes» (строка 2)."},
        DamagedCase{"KeyOutsideUninstall", kHead + "entry\tmachine\tSoftware\\Microsoft\\Windows\r\nend\t1\r\n",
                    "Запись об установке повреждена: ключ «Software\\Microsoft\\Windows» не является записью "
                    "списка программ (строка 2)."},
        DamagedCase{"UninstallKeyItself",
                    kHead + "entry\tmachine\t" + std::string(kUninstallKeyRoot) + "\r\nend\t1\r\n",
                    "Запись об установке повреждена: ключ «Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\» "
                    "не является записью списка программ (строка 2)."},
        DamagedCase{"KeyTwoLevelsBelowUninstall",
                    kHead + "entry\tmachine\t" + std::string(kUninstallKeyRoot) + "Ордалин\\Другой\r\nend\t1\r\n",
                    "Запись об установке повреждена: ключ «Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
                    "Ордалин\\Другой» не является записью списка программ (строка 2)."},
        DamagedCase{"NotUtf8", kHead + "folder\t\xCF\xF0\xEE\r\nend\t1\r\n",
                    "Запись об установке повреждена: текст не в кодировке UTF-8."}),
    [](const auto& info) { return std::string(info.param.name); });

// Items are matched by SamePath. A matched item is overwritten in place by the fresh one, so "UDF"
// takes the slot of "udf". Unmatched fresh items are appended, and earlier items missing from the
// fresh record stay. Three folders result: UDF, then backup, then intl.
TEST(InstallRecordMerge, ARepeatedInstallationUpdatesWhatItLaidDownAgainAndKeepsTheRest) {
    InstallRecord earlier = sample_record();
    InstallRecord fresh;
    fresh.folders = {"UDF", "intl"};                                   // same folder, other case; a new one
    fresh.files = {{"UDF\\FBUDF.DLL", {50, 9}}, {"intl\\fbintl.dll", {3, 4}}};
    // The same shortcut path in other letter case, so the single shortcut keeps its place and
    // takes the new stamp {2048, 8}.
    fresh.shortcuts = {{"c:\\USERS\\врач\\desktop\\ордалин.LNK", {2048, 8}}};
    fresh.entries = {{RegistryHive::user, std::string(kUninstallKeyRoot) + "ОРДАЛИН"},
                     {RegistryHive::machine, std::string(kUninstallKeyRoot) + "Ордалин"}};
    MergeRecord(earlier, fresh);

    EXPECT_EQ(earlier.folders, (std::vector<std::string>{"UDF", "backup\\v010121", "intl"}));
    ASSERT_EQ(earlier.files.size(), 3u);
    EXPECT_EQ(earlier.files[0], (RecordedFile{"UDF\\FBUDF.DLL", {50, 9}}));
    EXPECT_EQ(earlier.files[1], (RecordedFile{"Программы\\Kabinet.exe", {0, 1}}));
    EXPECT_EQ(earlier.files[2], (RecordedFile{"intl\\fbintl.dll", {3, 4}}));
    ASSERT_EQ(earlier.shortcuts.size(), 1u);
    EXPECT_EQ(earlier.shortcuts[0].stamp, (platform::FileStamp{2048, 8}));
    // The same key in the same hive once; the other hive's entry is a second one to remove.
    ASSERT_EQ(earlier.entries.size(), 2u);
    EXPECT_EQ(earlier.entries[1].hive, RegistryHive::machine);
}

// "/" and "\" count as the same separator, and case folding covers Cyrillic. IsWithin holds for
// the folder itself or for a path that continues after a separator, so "DTAfb2\x" is not within
// "DTAfb".
TEST(InstallRecordPaths, ComparesAsWindowsDoes) {
    EXPECT_TRUE(SamePath("Settings\\Holter.ini", "SETTINGS/holter.INI"));
    EXPECT_TRUE(SamePath("Программы", "ПРОГРАММЫ"));
    EXPECT_FALSE(SamePath("udf", "udf2"));
    EXPECT_TRUE(IsWithin("dtafb\\NV3.FDB", "DTAfb"));
    EXPECT_TRUE(IsWithin("DTAfb", "DTAfb"));
    EXPECT_FALSE(IsWithin("DTAfb2\\x", "DTAfb"));
}

}  // namespace
}  // namespace holter::uninstall
