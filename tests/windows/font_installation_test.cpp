// Font installation against the real services: the Win32 file routines, GDI's font table, the HKLM
// Fonts key in the 64-bit view, with Liberation fonts standing in for the distribution's.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "main/installation/fonts/font_installation.h"
#include "platform/win32/win32_file_operations.h"
#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_font_system.h"
#include "platform/win32/win32_registry.h"
#include "scratch_folder.h"
#include "test_support.h"

namespace {

using holter::installation::FontInstalledLine;
using holter::test::RecordingLog;
using holter::installation::SuiteFonts;
using holter::test::exists;
using holter::test::read_bytes;
using holter::test::ScratchFolder;
using holter::win32::widen;

// Every registry access in these tests opens this key with KEY_WOW64_64KEY, the same 64-bit view
// the header names.
const std::wstring FontsKey = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

std::string test_font(const char* name) {
    // A missing test-data file gives an empty string, so a comparison against it fails instead of
    // the test throwing.
    return read_bytes(std::string(HOLTER_TEST_DATA) + "/fonts/" + name).value_or("");
}

// The value under HKLM's Fonts key in the 64-bit view, or nothing.
std::optional<std::string> font_value(const std::string& name) {
    holter::win32::RegistryKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, FontsKey.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, key.put()) !=
        ERROR_SUCCESS)
        return std::nullopt;
    wchar_t data[MAX_PATH] = {};
    // One wide character is held back from the buffer size, so the zero-filled last element always
    // ends the string. For example, MAX_PATH (260) wide characters give 520 bytes, `size` starts
    // at 518, at most 259 characters are written and `data[259]` stays zero.
    DWORD size = sizeof data - sizeof(wchar_t), type = 0;
    // A value of any type other than REG_SZ counts as absent, just like a missing value.
    if (RegQueryValueExW(key.get(), widen(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    return holter::win32::narrow(data);
}

// Removes the value when the test ends, so that the prefix stays as it was.
struct FontValueCleanup {
    // Tests fill this before they call the installing code. The fixture's destructor then removes
    // the values even when an expectation fails.
    std::vector<std::string> names;
    // Failures to open the key or delete a value are ignored, so a test that never created its
    // value still tears down.
    ~FontValueCleanup() {
        holter::win32::RegistryKey key;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, FontsKey.c_str(), 0, KEY_SET_VALUE | KEY_WOW64_64KEY, key.put()) ==
            ERROR_SUCCESS)
            for (const auto& name : names) RegDeleteValueW(key.get(), widen(name).c_str());
    }
};

// Each test gets fresh folders. `distribution` holds the suite fonts, and the `fonts` folder under
// `target` stands in for the Windows font folder.
class FontInstallationTest : public testing::Test {
protected:
    void SetUp() override {
        holter::test::make_folder(distribution / "fonts");
        holter::test::make_folder(windows_fonts);
        // ARIAL.TTF is Liberation Sans, ARIALN.TTF Liberation Mono Bold; the rest are plain stand-ins.
        for (const char* name : SuiteFonts)
            holter::test::write_bytes(distribution / "fonts\\" + name,
                                      test_font(std::string(name) == "ARIALN.TTF" ? "LiberationMono-Bold.ttf"
                                                                                  : "LiberationSans-Regular.ttf"));
    }

    ScratchFolder distribution;
    ScratchFolder target;
    // This works only because `target` is declared above it and is therefore constructed first.
    const std::string windows_fonts = target / "fonts";
    holter::win32::Win32FileOperations operations;
    holter::win32::Win32FileSystem files;
    holter::win32::Win32FontSystem fonts;
    holter::win32::Win32Registry registry;
    RecordingLog log;
    // Holds references to the members above, so it must stay declared after them.
    holter::installation::FontPorts ports{operations, files, fonts, registry, log};
    // Both folders end in a backslash because file names are appended directly, as in
    // `folders.target + name`.
    const holter::installation::FontFolders folders{distribution / "fonts\\", windows_fonts + "\\"};
    FontValueCleanup cleanup;
};

TEST_F(FontInstallationTest, TheTitleComesFromTheFontFileItself) {
    // Wine's GetFontResourceInfoW always fails; Windows reports the same full name.
    EXPECT_EQ(holter::installation::GetFontTitle(distribution / "fonts\\ARIAL.TTF", fonts, files), "Liberation Sans");
    EXPECT_EQ(holter::installation::GetFontTitle(distribution / "fonts\\ARIALN.TTF", fonts, files), "Liberation Mono Bold");
}

// Every suite font except ARIALN.TTF is pre-written with placeholder bytes. Only ARIALN.TTF should
// be copied, registered under its title plus " (TrueType)" and logged, while the placeholders stay
// untouched.
TEST_F(FontInstallationTest, OneMissingFontIsCopiedRegisteredAndLogged) {
    cleanup.names = {"Liberation Mono Bold (TrueType)"};
    for (const char* name : SuiteFonts)
        if (std::string(name) != "ARIALN.TTF") holter::test::write_bytes(folders.target + name, "installed earlier");
    holter::installation::InstallFonts(folders, ports);

    EXPECT_EQ(read_bytes(folders.target + "ARIALN.TTF"), test_font("LiberationMono-Bold.ttf"));
    EXPECT_EQ(font_value("Liberation Mono Bold (TrueType)"), "ARIALN.TTF");
    EXPECT_EQ(log.lines, (std::vector<std::string>{FontInstalledLine("Liberation Mono Bold")}));
    EXPECT_EQ(read_bytes(folders.target + "ARIAL.TTF"), "installed earlier");
}

TEST_F(FontInstallationTest, AMissingThirdSourceEndsTheRunAfterTwo) {
    cleanup.names = {"Liberation Sans (TrueType)", "Liberation Mono Bold (TrueType)"};
    // The expectations below assume COUR.TTF is third in SuiteFonts. The run copies and registers
    // the first two, then throws at the third and copies nothing after it.
    DeleteFileW(widen(distribution / "fonts\\COUR.TTF").c_str());
    EXPECT_THROW(holter::installation::InstallFonts(folders, ports), std::runtime_error);
    EXPECT_EQ(log.lines, (std::vector<std::string>{FontInstalledLine("Liberation Sans"),
                                                   FontInstalledLine("Liberation Mono Bold")}));
    EXPECT_EQ(font_value("Liberation Sans (TrueType)"), "ARIAL.TTF");
    EXPECT_EQ(font_value("Liberation Mono Bold (TrueType)"), "ARIALN.TTF");
    for (size_t i = 0; i < SuiteFonts.size(); ++i)
        EXPECT_EQ(exists(folders.target + SuiteFonts[i]), i < 2) << SuiteFonts[i];
}

TEST_F(FontInstallationTest, ThePrefixsOwnFontsFolderAndKeyReceiveTheFont) {
    const holter::installation::FontFolders real = holter::installation::SuiteFontFolders(distribution.path(), operations);
    // `GetWindowsFolder` is expected to return a path that already ends in a separator.
    ASSERT_EQ(real.target, operations.GetWindowsFolder() + "fonts\\");
    const std::string installed = real.target + "ARIALN.TTF";
    // Without this skip, the cleanup and the deletions below would remove a font the test did not
    // install.
    if (exists(installed)) GTEST_SKIP() << installed << " is there already; the test would change nothing";
    cleanup.names = {"Liberation Mono Bold (TrueType)"};

    holter::installation::InstallFont("ARIALN.TTF", real, ports);
    EXPECT_EQ(read_bytes(installed), test_font("LiberationMono-Bold.ttf"));
    EXPECT_EQ(font_value("Liberation Mono Bold (TrueType)"), "ARIALN.TTF");
    EXPECT_EQ(log.lines, (std::vector<std::string>{FontInstalledLine("Liberation Mono Bold")}));

    // Installed once, skipped afterwards: no second line, whatever the file's letter case.
    holter::installation::InstallFont("arialn.ttf", real, ports);
    EXPECT_EQ(log.lines.size(), 1u);
    // The font leaves GDI's table before its file is deleted. The registry value goes with
    // `cleanup`.
    RemoveFontResourceW(widen(installed).c_str());
    DeleteFileW(widen(installed).c_str());
}

}  // namespace
