// The installer's own process as the installation sees it: its folder, its current folder, its clock.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>

#include "main/program_run/win32/whole_paths.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_process_environment.h"
#include "scratch_folder.h"

namespace {

using holter::win32::narrow;
using holter::win32::Win32ProcessEnvironment;

std::string current_folder() {
    wchar_t folder[MAX_PATH * 2] = {};
    GetCurrentDirectoryW(MAX_PATH * 2, folder);
    return narrow(folder);
}

TEST(ProcessEnvironment, ProgramFolderHoldsTheRunningProgramAndEndsInASeparator) {
    const std::string folder = Win32ProcessEnvironment().ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_EQ(folder + narrow(holter::win32::program_path().substr(holter::win32::program_folder().size())),
              narrow(holter::win32::program_path()));
}

TEST(ProcessEnvironment, SetsTheCurrentFolderOrRaisesNamingIt) {
    holter::test::ScratchFolder scratch;
    const std::string before = current_folder();
    const std::string release = scratch / "выпуск 010122";
    holter::test::make_folder(release);
    Win32ProcessEnvironment process;
    process.SetCurrentFolder(release + "\\");
    EXPECT_EQ(current_folder(), release);
    const std::string missing = scratch / "нет такой";
    try {
        process.SetCurrentFolder(missing);
        ADD_FAILURE() << "no error for a missing folder";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
    }
    EXPECT_EQ(current_folder(), release);  // a failed change leaves the folder as it was
    process.SetCurrentFolder(before);
}

TEST(ProcessEnvironment, LocalNowIsTheSystemsLocalDate) {
    SYSTEMTIME before{}, after{};
    GetLocalTime(&before);
    const holter::platform::LocalDateTime now = Win32ProcessEnvironment().LocalNow();
    GetLocalTime(&after);
    // Unless the day changed in between, the date is the system's.
    if (before.wDay == after.wDay) {
        EXPECT_EQ(now.year, before.wYear);
        EXPECT_EQ(now.month, before.wMonth);
        EXPECT_EQ(now.day, before.wDay);
    }
    EXPECT_GE(now.hour * 3600 + now.minute * 60 + now.second,
              before.wDay == after.wDay ? before.wHour * 3600 + before.wMinute * 60 + before.wSecond : 0);
}

}  // namespace

// The command line's /DIR and /LOG are made whole once, against the program's folder.
TEST(WholePath, ARelativePathLiesUnderTheBaseFolderAndAnAbsoluteOneStays) {
    const std::wstring base = L"C:\\Дистрибутив Ордалин\\";
    const struct {
        const char* given;
        const char* whole;
    } cases[] = {
        {"rel", "C:\\Дистрибутив Ордалин\\rel"},
        {"  Папка\\журнал.log ", "C:\\Дистрибутив Ордалин\\Папка\\журнал.log"},
        {"sub\\..\\x\\", "C:\\Дистрибутив Ордалин\\x\\"},
        {"..\\..", "C:\\"},  // refused later as a drive root
        {"D:\\Holter", "D:\\Holter"},
        {"D:\\Holter\\.\\a\\..\\", "D:\\Holter\\"},
        {"\\\\server\\share\\Holter", "\\\\server\\share\\Holter"},
        {"X%i", "C:\\Дистрибутив Ордалин\\X%i"},
        {"   ", "   "},  // nothing to make whole: refused later as an empty entry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(holter::win32::WholePath(c.given, base), c.whole);
    }
}
