// The INI editor on real files: the file is replaced in one step, failures name the file and leave it
// whole, and what the editor wrote reads back through GetPrivateProfileStringW.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/ini/ini_editor.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_file_system.h"

namespace {

namespace fs = std::filesystem;
using holter::win32::narrow;

// A folder in the system temp directory that starts empty for one test and is removed, with all it
// holds, when the test ends.
class TemporaryFolder {
public:
    TemporaryFolder() {
        // The Cyrillic letters and the space make every path go through narrow() and the editor as
        // non-ASCII text. The process id keeps concurrent runs apart.
        path_ = fs::temp_directory_path() / (L"ini редактор " + std::to_wstring(GetCurrentProcessId()));
        // Anything left by an earlier process with the same id is cleared first, so each test
        // starts from an empty folder.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TemporaryFolder() {
        // The error_code overload keeps the destructor from throwing if a file is still in use.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The file's exact bytes, with no newline translation, so line ends and byte order can be
// compared.
std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::wstring profile_string(const wchar_t* section, const wchar_t* key, const fs::path& file) {
    wchar_t buffer[2048] = {};
    const DWORD count = GetPrivateProfileStringW(section, key, L"<none>", buffer, 2048, file.wstring().c_str());
    return std::wstring(buffer, count);
}

}  // namespace

TEST(IniEditorFile, ReplacesTheFileAndTheSystemReadsTheNewValues) {
    TemporaryFolder folder;
    const fs::path ini = folder.path() / L"holter.ini";
    // One key and value are non-ASCII bytes with no byte-order mark. They must come out byte for
    // byte and still read back through the system.
    const std::string before = "; clinic\r\n[options]\r\nFilterType=2\r\n\xC2\xF0\xE0\xF7=\xCF\xE5\xF2\xF0\xEE\xE2\r\n\r\n[print]\r\nCopies=2\r\n";
    // Written in binary so the CR LF pairs reach the file as given.
    std::ofstream(ini, std::ios::binary) << before;

    holter::win32::Win32FileSystem files;
    holter::common::ini::IniEditor editor(files, narrow(ini.wstring()));
    // The three writes cover three cases: replacing an existing key, adding a key to an existing
    // section, and adding a new section.
    editor.WriteInteger("options", "FilterType", 0);
    editor.WriteInteger("options", "HardwareType", 1);
    editor.WriteString("Common", "Disk", "I");
    editor.UpdateFile();

    // FilterType is changed in place. HardwareType follows the last key of [options], before the
    // blank line that ends it. [Common], absent before, is added at the end. The comment line and
    // the non-ASCII line are unchanged.
    EXPECT_EQ(bytes_of(ini), "; clinic\r\n[options]\r\nFilterType=0\r\n\xC2\xF0\xE0\xF7=\xCF\xE5\xF2\xF0\xEE\xE2\r\nHardwareType=1\r\n"
                             "\r\n[print]\r\nCopies=2\r\n[Common]\r\nDisk=I\r\n");
    EXPECT_EQ(profile_string(L"options", L"FilterType", ini), L"0");
    // The system matches names ignoring case, so names the editor wrote are found under other case
    // forms too.
    EXPECT_EQ(profile_string(L"OPTIONS", L"hardwaretype", ini), L"1");
    EXPECT_EQ(profile_string(L"options", L"Врач", ini), L"Петров");
    EXPECT_EQ(profile_string(L"Common", L"Disk", ini), L"I");
    EXPECT_EQ(profile_string(L"print", L"Copies", ini), L"2");
    // A temporary file by this name would mean the replacement did not complete.
    EXPECT_FALSE(fs::exists(folder.path() / L"holter.ini.new"));  // no temporary file left behind
}

// A big-endian UTF-16 file: the system reads it as Unicode, so the editor must keep writing it that way.
TEST(IniEditorFile, KeepsABigEndianUtf16FileBigEndian) {
    // Builds the bytes of a UTF-16BE file: the mark FE FF, then each unit high byte first. For
    // example, '[' (0x005B) becomes 00 5B.
    const auto utf16be = [](const std::u16string& text) {
        std::string bytes = "\xFE\xFF";
        for (char16_t unit : text) bytes += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
        return bytes;
    };
    TemporaryFolder folder;
    const fs::path ini = folder.path() / L"holter.ini";
    std::ofstream(ini, std::ios::binary) << utf16be(u"[options]\r\nHardwareType=7\r\n");
    // Shows, before any edit, that the system reads this file as Unicode, so the checks below test
    // the editor's output.
    ASSERT_EQ(profile_string(L"options", L"HardwareType", ini), L"7");

    holter::win32::Win32FileSystem files;
    holter::common::ini::IniEditor editor(files, narrow(ini.wstring()));
    editor.WriteInteger("options", "HardwareType", 4);
    editor.WriteString("options", "Врач", "Петров");
    editor.UpdateFile();

    // The whole output stays big-endian with its mark, and the Cyrillic key and value are written
    // as UTF-16 units.
    EXPECT_EQ(bytes_of(ini), utf16be(u"[options]\r\nHardwareType=4\r\nВрач=Петров\r\n"));
    EXPECT_EQ(profile_string(L"options", L"HardwareType", ini), L"4");
    EXPECT_EQ(profile_string(L"options", L"Врач", ini), L"Петров");
}

TEST(IniEditorFile, CreatesAMissingFile) {
    TemporaryFolder folder;
    const fs::path ini = folder.path() / L"btooth.ini";
    holter::win32::Win32FileSystem files;
    holter::common::ini::IniEditor editor(files, narrow(ini.wstring()));
    editor.WriteString("Common", "Disk", "I");
    editor.UpdateFile();
    // With no file to start from, the output is only the new section, with CR LF line ends.
    EXPECT_EQ(bytes_of(ini), "[Common]\r\nDisk=I\r\n");
}

TEST(IniEditorFile, FailureNamesTheFileAndLeavesNothingBehind) {
    TemporaryFolder folder;
    const fs::path ini = folder.path() / L"Settings" / L"holter.ini";  // its folder does not exist
    holter::win32::Win32FileSystem files;
    holter::common::ini::IniEditor editor(files, narrow(ini.wstring()));
    editor.WriteInteger("options", "FilterType", 0);
    // Only std::runtime_error is caught here; gtest reports an exception of any other type as a
    // failure of the test.
    try {
        editor.UpdateFile();
        ADD_FAILURE() << "saving into a missing folder did not fail";
    } catch (const std::runtime_error& error) {
        // The message must contain the full path in the form narrow() gives it.
        EXPECT_NE(std::string(error.what()).find(narrow(ini.wstring())), std::string::npos) << error.what();
    }
    // Nothing was created in the test folder: not the missing Settings folder and not any file.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}
