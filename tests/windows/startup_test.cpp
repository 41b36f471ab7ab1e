// Start-up: the program's own folder becomes the current folder, whatever folder it was started from.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "platform/win32/handles.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/program_resources.h"
#include "test_support.h"

namespace {

std::wstring current_folder() {
    wchar_t buffer[MAX_PATH * 2] = {};
    GetCurrentDirectoryW(static_cast<DWORD>(std::size(buffer)), buffer);
    return buffer;
}

// Starts a program in `working_folder` and returns its exit code.
DWORD run_in(const std::wstring& program, const std::wstring& working_folder) {
    std::wstring command = L"\"" + program + L"\"";
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, working_folder.c_str(),
                        &startup, &process))
        return 0xFFFFFFFF;
    holter::win32::KernelHandle process_handle(process.hProcess), thread_handle(process.hThread);
    WaitForSingleObject(process.hProcess, 30000);
    DWORD code = 0xFFFFFFFF;
    GetExitCodeProcess(process.hProcess, &code);
    return code;
}

}  // namespace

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
    wchar_t system_folder[MAX_PATH] = {};
    GetSystemDirectoryW(system_folder, MAX_PATH);
    EXPECT_EQ(run_in(fixture.wstring(), system_folder), 0u);
    EXPECT_NE(current_folder(), std::wstring(system_folder));
}

TEST(ProgramResources, MissingStringIsEmpty) {
    EXPECT_EQ(holter::win32::LoadResText(nullptr, 4711), L"");
    EXPECT_EQ(holter::win32::LoadResText(nullptr, -1), L"");
}
