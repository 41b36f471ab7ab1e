// Start-up: the program's own folder becomes the current folder, whatever folder it was started from.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "platform/win32/program_folder.h"
#include "platform/win32/program_resources.h"
#include "test_support.h"

TEST(StartUp, ProgramFolderEndsWithSeparator) {
    const std::wstring folder = holter::win32::program_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), L'\\');
    EXPECT_EQ(holter::win32::program_path().rfind(folder, 0), 0u);
}

TEST(StartUp, RelativePathResolvesAgainstProgramFolderWhenStartedElsewhere) {
    // The fixture makes its own folder current, as Install.exe does, then exits 0 when a relative
    // name resolves into that folder; it is started from the system folder on purpose.
    const std::filesystem::path fixture = holter::test::fixture_path(L"startup_folder_probe.exe");
    ASSERT_TRUE(std::filesystem::exists(fixture)) << fixture.string();
    EXPECT_EQ(holter::test::run_program_in(fixture, holter::test::system_folder()), 0u);
}

TEST(ProgramResources, MissingStringIsEmpty) {
    EXPECT_EQ(holter::win32::LoadResText(nullptr, 4711), L"");
    EXPECT_EQ(holter::win32::LoadResText(nullptr, -1), L"");
}
